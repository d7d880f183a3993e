/*
 * Checks that appUrl joins a path onto the fixed origin with exactly one slash, and that
 * isAllowedNavigation accepts only the app's origin, blob addresses made from it and the two empty
 * documents. The navigation checks run as one parameterised suite, each case naming an address and
 * whether it is allowed.
 */
#include "app_origin.h"

#include <gtest/gtest.h>

namespace nusakerja::host {
namespace {

TEST(AppOrigin, AddressesEmbeddedFilesUnderTheFixedOrigin) {
  EXPECT_EQ(appUrl("/index.html"), "nusakerja://app/index.html");
  EXPECT_EQ(appUrl("assets/a.js"), "nusakerja://app/assets/a.js");
}

struct NavigationCase {
  const char* url;
  bool allowed;
};

class Navigation : public testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, StaysOnTheAppOrigin) {
  EXPECT_EQ(isAllowedNavigation(GetParam().url), GetParam().allowed) << GetParam().url;
}

// The refused cases cover a host that only starts with "app", a port, user information, a missing
// "//", other schemes, a blob address of a foreign origin, another about: page and the empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Navigation,
    testing::Values(
        NavigationCase{"nusakerja://app/index.html", true}, NavigationCase{"nusakerja://app", true},
        NavigationCase{"nusakerja://app?x=1", true}, NavigationCase{"nusakerja://app/#top", true},
        NavigationCase{"NUSAKERJA://app/index.html", true},
        NavigationCase{"blob:nusakerja://app/5b7c-11", true}, NavigationCase{"about:blank", true},
        NavigationCase{"about:srcdoc", true},
        NavigationCase{"nusakerja://app.evil.example/", false},
        NavigationCase{"nusakerja://evil/index.html", false},
        NavigationCase{"nusakerja://app:8080/", false}, NavigationCase{"nusakerja://x@app/", false},
        NavigationCase{"nusakerja:app/index.html", false}, NavigationCase{"https://app/", false},
        NavigationCase{"https://nusakerja.id/", false},
        NavigationCase{"blob:https://evil.example/5b7c", false},
        NavigationCase{"about:config", false}, NavigationCase{"file:///etc/passwd", false},
        NavigationCase{"", false}));

}  // namespace
}  // namespace nusakerja::host
