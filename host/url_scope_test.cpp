/*
 * Table-driven check of inOpenUrlScope. Each ScopeCase pairs an input URL with the exact string
 * expected back, or nullopt when the URL must be refused. One parameterised test runs every case
 * and compares the result. Two instantiations split the table into accepted and refused inputs.
 */
#include "url_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nusakerja::host {
namespace {

struct ScopeCase {
  const char* url;
  std::optional<std::string> handed_over;  // nothing when refused
};

class OpenUrlScope : public testing::TestWithParam<ScopeCase> {};

TEST_P(OpenUrlScope, AcceptsOnlyWellFormedAddressesOfTheFourSchemes) {
  // Streaming the URL into the failure message names the case that failed.
  EXPECT_EQ(inOpenUrlScope(GetParam().url), GetParam().handed_over) << GetParam().url;
}

// Accepted inputs come back unchanged, except that the last two show only the scheme being
// lower-cased while the host keeps its case. These cases cover an IPv6 literal with a port, user
// info with a password, and a percent escape.
INSTANTIATE_TEST_SUITE_P(
    Accepted, OpenUrlScope,
    testing::Values(ScopeCase{"https://nusakerja.id/lowongan?id=7#detail",
                              "https://nusakerja.id/lowongan?id=7#detail"},
                    ScopeCase{"http://127.0.0.1:8790/", "http://127.0.0.1:8790/"},
                    ScopeCase{"https://example.org", "https://example.org"},
                    ScopeCase{"https://user:pw@example.org:443/a%20b",
                              "https://user:pw@example.org:443/a%20b"},
                    ScopeCase{"https://[2001:db8::1]:8443/x", "https://[2001:db8::1]:8443/x"},
                    ScopeCase{"mailto:admin@nusakerja.id?subject=Halo",
                              "mailto:admin@nusakerja.id?subject=Halo"},
                    ScopeCase{"tel:+62-21-555-0101", "tel:+62-21-555-0101"},
                    ScopeCase{"HTTPS://Example.org/Path", "https://Example.org/Path"},
                    ScopeCase{"MailTo:a@b.c", "mailto:a@b.c"}));

// Each refused input fails one particular check. There are unknown schemes, relative references,
// and empty hosts, including one after user info. The port cases are 99999 (over 65535) and "8a"
// (not all digits). Other cases are a missing "//", and raw space, newline or UTF-8 bytes that are
// not percent-escaped. The rest are a bad escape, two '#' characters, "[::1" with no closing
// bracket, and a scheme starting with a digit or a space.
INSTANTIATE_TEST_SUITE_P(
    Refused, OpenUrlScope,
    testing::Values(ScopeCase{"file:///etc/passwd", std::nullopt},
                    ScopeCase{"javascript:alert(1)", std::nullopt},
                    ScopeCase{"data:text/html,<b>x</b>", std::nullopt},
                    ScopeCase{"ftp://example.org/file", std::nullopt},
                    ScopeCase{"nusakerja://app/index.html", std::nullopt},
                    ScopeCase{"/lowongan", std::nullopt},         // relative
                    ScopeCase{"example.org/path", std::nullopt},  // relative
                    ScopeCase{"", std::nullopt}, ScopeCase{"::::", std::nullopt},
                    ScopeCase{"not a url", std::nullopt},
                    ScopeCase{"http://", std::nullopt},           // no host
                    ScopeCase{"https:///path", std::nullopt},     // empty host
                    ScopeCase{"http://:80/", std::nullopt},       // empty host, port only
                    ScopeCase{"http://user@/", std::nullopt},     // empty host after user info
                    ScopeCase{"http:example.org", std::nullopt},  // no authority
                    ScopeCase{"https:/example.org", std::nullopt},
                    ScopeCase{"https://example.org:99999/", std::nullopt},
                    ScopeCase{"https://example.org:8a/", std::nullopt},
                    ScopeCase{"https://exa mple.org/", std::nullopt},
                    ScopeCase{" https://example.org", std::nullopt},
                    ScopeCase{"https://example.org/\n", std::nullopt},
                    ScopeCase{"https://example.org/%zz", std::nullopt},
                    ScopeCase{"https://example.org/a#b#c", std::nullopt},
                    ScopeCase{"https://[::1/", std::nullopt},
                    ScopeCase{"https://example.org/caf\xc3\xa9", std::nullopt},
                    ScopeCase{"1https://example.org", std::nullopt}));

}  // namespace
}  // namespace nusakerja::host
