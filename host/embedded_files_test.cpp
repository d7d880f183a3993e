/*
 * Checks the generated table against the built front end on disk, found through the
 * NUSAKERJA_DIST_DIR build definition. It compares the sets of paths, then for every file the
 * decompressed bytes, a bound on the stored size, the recorded type and what serveAppFile answers.
 * Further tests cover the root path, percent escapes, paths that must answer 404, damaged entries
 * and case-insensitive type lookup.
 */
#include "embedded_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "content_type.h"
#include "file_server.h"

namespace nusakerja::host {
namespace {

namespace fs = std::filesystem;

const fs::path kDist = NUSAKERJA_DIST_DIR;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The expected type of each extension the front end ships; others are served as bytes.
std::string expectedContentType(const fs::path& file) {
  // Keys include the leading dot because path::extension returns it, and matching here is
  // case-sensitive, unlike contentTypeForPath.
  static const std::map<std::string, std::string> kTypes{{".html", "text/html; charset=utf-8"},
                                                         {".js", "text/javascript; charset=utf-8"},
                                                         {".mjs", "text/javascript; charset=utf-8"},
                                                         {".css", "text/css; charset=utf-8"},
                                                         {".json", "application/json"},
                                                         {".svg", "image/svg+xml"},
                                                         {".png", "image/png"},
                                                         {".webp", "image/webp"},
                                                         {".jpg", "image/jpeg"},
                                                         {".woff2", "font/woff2"},
                                                         {".pdf", "application/pdf"},
                                                         {".wasm", "application/wasm"}};
  const auto found = kTypes.find(file.extension().string());
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::map<std::string, fs::path> distFiles() {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kDist)) {
    if (entry.is_regular_file()) {
      // Keys take the table's form of a path: a leading slash and forward slashes whatever the
      // platform's separator, e.g. assets/a.js under the folder becomes "/assets/a.js".
      files["/" + fs::relative(entry.path(), kDist).generic_string()] = entry.path();
    }
  }
  return files;
}

TEST(EmbeddedFiles, HoldExactlyTheBuiltFrontEnd) {
  const auto on_disk = distFiles();
  ASSERT_TRUE(on_disk.contains("/index.html"));
  std::set<std::string> embedded;
  for (const auto& file : embeddedFiles()) embedded.insert(std::string(file.path));
  std::set<std::string> expected;
  for (const auto& [path, location] : on_disk) expected.insert(path);
  EXPECT_EQ(embedded, expected);
}

TEST(EmbeddedFiles, EveryFileDecompressesToItsOriginalBytesWithTheRightType) {
  for (const auto& [path, location] : distFiles()) {
    SCOPED_TRACE(path);
    const EmbeddedFile* file = findEmbeddedFile(path);
    ASSERT_NE(file, nullptr);
    const std::string original = readFile(location);
    EXPECT_EQ(decompress(*file), original);
    // The stored data may be at most 16 bytes larger than the original, which limits the overhead
    // for a file that does not compress.
    EXPECT_LE(file->compressed.size(), original.size() + 16);
    EXPECT_EQ(file->content_type, expectedContentType(location));

    const FileResponse served = serveAppFile(path);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, original);
    EXPECT_EQ(served.content_type, expectedContentType(location));
  }
}

TEST(EmbeddedFiles, TheRootServesTheEntryDocument) {
  const FileResponse served = serveAppFile("/");
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.content_type, "text/html; charset=utf-8");
  EXPECT_EQ(served.body, readFile(kDist / "index.html"));
}

// %2E decodes to a dot, so the escaped path reaches the same table entry as "/index.html".
TEST(EmbeddedFiles, PercentEscapesInThePathAreDecoded) {
  const FileResponse served = serveAppFile("/index%2Ehtml");
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.body, readFile(kDist / "index.html"));
}

TEST(EmbeddedFiles, UnknownPathsAnswerNotFoundWithAContentType) {
  // Each path must miss: lookups are exact and case-sensitive, dot segments are not resolved, a
  // trailing or doubled slash names nothing, and a lone or invalid percent escape makes decoding
  // fail.
  for (const char* path : {"/missing.js", "/index.htm", "/INDEX.HTML", "/assets", "/assets/",
                           "/../index.html", "/assets/../index.html", "index.html", "//index.html",
                           "/index.html%", "/index%zzhtml", "/index.html/"}) {
    SCOPED_TRACE(path);
    const FileResponse served = serveAppFile(path);
    EXPECT_EQ(served.status, 404);
    EXPECT_EQ(served.content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(findEmbeddedFile(path), nullptr);
  }
}

TEST(EmbeddedFiles, DamagedDataIsDetected) {
  const EmbeddedFile& real = *findEmbeddedFile("/index.html");
  EmbeddedFile wrong_size = real;
  // With one byte less room than the data needs, the decoder cannot finish, so decompress must
  // throw.
  wrong_size.original_size = real.original_size - 1;
  EXPECT_THROW(decompress(wrong_size), std::runtime_error);

  // Bytes that are not a valid Brotli stream must also throw, whatever size is recorded.
  const std::uint8_t garbage[] = {0xff, 0xfe, 0x00, 0x42};
  EmbeddedFile garbled = real;
  garbled.compressed = garbage;
  EXPECT_THROW(decompress(garbled), std::runtime_error);
}

TEST(ContentType, FollowsTheExtensionWithoutRegardToCase) {
  EXPECT_EQ(contentTypeForPath("/app-icon.PNG"), "image/png");
  EXPECT_EQ(contentTypeForPath("/assets/x.min.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(contentTypeForPath("/LICENSE"), "application/octet-stream");
  // A leading dot alone is not an extension, and a dot in a folder name does not count for the
  // file.
  EXPECT_EQ(contentTypeForPath("/.hidden"), "application/octet-stream");
  EXPECT_EQ(contentTypeForPath("/dir.d/file"), "application/octet-stream");
}

}  // namespace
}  // namespace nusakerja::host
