/*
 * Checks static-file resolution against a real temporary tree, and checks the Content-Type table.
 * The tree holds a served folder with an index, a nested file with a space in its name, a hidden
 * file, and a symbolic link to a file beside the folder. Each refused path exercises one rejection
 * rule: parent segments, encoded dots, hidden names, link escape, folder without index, missing
 * file, bad escape, NUL, relative path or backslashes.
 */
#include "static_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nusakerja::http {
namespace {

TEST(StaticFiles, ResolvesInsideTheFolderOnly) {
  const auto base = std::filesystem::temp_directory_path() / "nusakerja-static-unit";
  // Clearing first removes leftovers from an earlier failed run, so create_symlink does not fail
  // on an existing link.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "site" / "assets");
  std::ofstream(base / "site" / "index.html") << "x";
  std::ofstream(base / "site" / "assets" / "a b.js") << "x";
  std::ofstream(base / "site" / ".env") << "x";
  std::ofstream(base / "outside.txt") << "x";
  std::filesystem::create_symlink(base / "outside.txt", base / "site" / "link.txt");
  // The root is canonicalised so it matches the canonical paths that resolveStaticFile returns.
  const auto root = std::filesystem::canonical(base / "site");

  EXPECT_EQ(resolveStaticFile(root, "/"), root / "index.html");
  EXPECT_EQ(resolveStaticFile(root, "/assets/a%20b.js"), root / "assets" / "a b.js");
  for (const char* refused :
       {"/../outside.txt", "/assets/../../outside.txt", "/%2e%2e/outside.txt",
        "/assets/%2E%2E/%2E%2E/outside.txt", "/.env", "/link.txt", "/assets", "/nothing.html",
        "/%zz", "/index.html%00.js", "relative.html", "/assets\\..\\..\\outside.txt"}) {
    // Streaming the path into the failure message shows which refused case slipped through.
    EXPECT_FALSE(resolveStaticFile(root, refused)) << refused;
  }
  std::filesystem::remove_all(base);
}

TEST(StaticFiles, ContentTypes) {
  EXPECT_EQ(contentTypeOf("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(contentTypeOf("pdf.worker.mjs"), "text/javascript; charset=utf-8");
  EXPECT_EQ(contentTypeOf("a.css"), "text/css; charset=utf-8");
  EXPECT_EQ(contentTypeOf("logo.svg"), "image/svg+xml");
  EXPECT_EQ(contentTypeOf("unknown.bin"), "application/octet-stream");
}

}  // namespace
}  // namespace nusakerja::http
