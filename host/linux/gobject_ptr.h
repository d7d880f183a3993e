/*
 * Deleters that let std::unique_ptr release GLib resources: objects through g_object_unref,
 * strings through g_free, errors through g_error_free and variants through g_variant_unref. Each
 * pointer takes over one reference or allocation the caller already holds; none of them adds a
 * reference.
 */
#pragma once

// Owning pointers for GLib objects and allocations.

#include <glib-object.h>

#include <memory>

namespace nusakerja::host::gtk_backend {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFreeDeleter {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GVariantUnref {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

}  // namespace nusakerja::host::gtk_backend
