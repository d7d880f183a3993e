// Test helper: stands in for the desktop portal's Settings interface on the session bus, holding
// one setting, org.freedesktop.appearance color-scheme.
// Usage: nusakerja_fake_portal <dark|light|none>
// Prints "ready" once it owns the portal's name; then each line on standard input ("dark",
// "light" or "none") changes the setting and emits SettingChanged, answered by "changed".
// Ends at the end of its input.

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Introspection data for the Settings interface served here: ReadAll, the older Read, ReadOne, the
// SettingChanged signal and a version property. All three methods go to onMethodCall.
constexpr const char* kInterfaceXml = R"xml(
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>)xml";

constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";

// State shared by the D-Bus handlers and the input watch: the current value (0 none, 1 dark, 2
// light, as parseScheme sets it), the connection used to emit signals, and the loop to stop at end
// of input.
struct Portal {
  guint32 color_scheme = 0;
  GDBusConnection* connection = nullptr;
  GMainLoop* loop = nullptr;
};

// Any other word leaves scheme unchanged and returns false, so a bad line keeps the previous
// value.
bool parseScheme(const std::string& word, guint32& scheme) {
  if (word == "none")
    scheme = 0;
  else if (word == "dark")
    scheme = 1;
  else if (word == "light")
    scheme = 2;
  else
    return false;
  return true;
}

void onMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* portal = static_cast<Portal*>(data);
  // ReadAll ignores its namespace filter and always returns the one namespace with its one key,
  // e.g. {"org.freedesktop.appearance": {"color-scheme": <uint32 1>}} when dark.
  if (std::strcmp(method, "ReadAll") == 0) {
    GVariantBuilder keys;
    g_variant_builder_init(&keys, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&keys, "{sv}", kKey, g_variant_new_uint32(portal->color_scheme));
    GVariantBuilder all;
    g_variant_builder_init(&all, G_VARIANT_TYPE("a{sa{sv}}"));
    g_variant_builder_add(&all, "{sa{sv}}", kNamespace, &keys);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{sa{sv}})", &all));
    return;
  }
  // Read and ReadOne both take (namespace, key); &s borrows the strings from parameters, which
  // lives for the whole call.
  const char* name_space = nullptr;
  const char* key = nullptr;
  g_variant_get(parameters, "(&s&s)", &name_space, &key);
  // Any other namespace or key gets the portal's NotFound error instead of a value.
  if (std::strcmp(name_space, kNamespace) != 0 || std::strcmp(key, kKey) != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound",
                                               "Requested setting not found");
    return;
  }
  GVariant* value = g_variant_new_uint32(portal->color_scheme);
  // Read, the old method, wraps the value in one more variant.
  if (std::strcmp(method, "Read") == 0) value = g_variant_new_variant(value);
  // g_variant_new sinks the floating value into the reply: ReadOne answers a variant holding the
  // uint32, Read a variant holding a variant that holds it.
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

// Every property read answers the uint32 2; version is the only property declared.
GVariant* onGetProperty(GDBusConnection*, const char*, const char*, const char*, const char*,
                        GError**, gpointer) {
  return g_variant_new_uint32(2);
}

// Runs for each readable line or hang-up on standard input; end of file or a read error stops the
// loop, which ends the process.
gboolean onInput(GIOChannel* channel, GIOCondition, gpointer data) {
  auto* portal = static_cast<Portal*>(data);
  gchar* line = nullptr;
  gsize length = 0;
  const GIOStatus status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
  if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
    g_main_loop_quit(portal->loop);
    return FALSE;
  }
  std::string word(line == nullptr ? "" : line);
  g_free(line);
  while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.pop_back();
  if (!parseScheme(word, portal->color_scheme)) {
    // An unknown word is reported and changes nothing; no signal is sent.
    std::printf("unknown setting: %s\n", word.c_str());
  } else {
    g_dbus_connection_emit_signal(
        portal->connection, nullptr, kPath, kInterface, "SettingChanged",
        g_variant_new("(ssv)", kNamespace, kKey, g_variant_new_uint32(portal->color_scheme)),
        nullptr);
    // Flushed before "changed" is printed, so a test reading that line knows the signal has
    // already left for the bus.
    g_dbus_connection_flush_sync(portal->connection, nullptr, nullptr);
    std::printf("changed\n");
  }
  std::fflush(stdout);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  Portal portal;
  // The starting value comes from the single argument; anything else exits with status 2.
  if (argc != 2 || !parseScheme(argv[1], portal.color_scheme)) {
    std::fprintf(stderr, "usage: nusakerja_fake_portal <dark|light|none>\n");
    return 2;
  }
  GError* error = nullptr;
  portal.connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (portal.connection == nullptr) {
    std::fprintf(stderr, "nusakerja_fake_portal: no session bus: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr);
  // Only method calls and property reads are handled; no property can be set.
  static const GDBusInterfaceVTable kVTable{onMethodCall, onGetProperty, nullptr, {}};
  g_dbus_connection_register_object(portal.connection, kPath, node->interfaces[0], &kVTable,
                                    &portal, nullptr, nullptr);
  GVariant* reply = g_dbus_connection_call_sync(
      portal.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u /* do not queue */),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  guint32 result = 0;
  if (reply != nullptr) g_variant_get(reply, "(u)", &result);
  // 1 means this process became the primary owner; a failed call leaves result at 0 and also ends
  // here.
  if (result != 1 /* primary owner */) {
    std::fprintf(stderr, "nusakerja_fake_portal: the portal's name is taken\n");
    return 1;
  }
  // Printed only after both the object and the name are in place, so a client started after this
  // line finds the portal.
  std::printf("ready\n");
  std::fflush(stdout);

  portal.loop = g_main_loop_new(nullptr, FALSE);
  // Watches file descriptor 0, standard input; G_IO_HUP is included so a closed pipe also reaches
  // onInput and ends the loop.
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), onInput, &portal);
  g_main_loop_run(portal.loop);
  return 0;
}
