#pragma once

#include "../platform.h"

namespace nusakerja::host::gtk_backend {

// Opens addresses with the desktop's default application for their scheme (GIO, which follows the
// XDG mime-apps settings).
class GioDefaultUrlHandler final : public DefaultUrlHandler {
 public:
  void open(const std::string& url, Done done) override;
};

}  // namespace nusakerja::host::gtk_backend
