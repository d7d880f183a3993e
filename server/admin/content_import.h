// Loads a content file into the database: documents by path (replacing what is there) and the
// assessments' question banks (by question id), all in one transaction.
#pragma once

#include <filesystem>
#include <string_view>

#include "document_store.h"

namespace nusakerja::admin {

struct ImportSummary {
  std::size_t documents = 0;
  std::size_t questionBanks = 0;
  std::size_t questions = 0;
};

/** Imports the JSON text of a content file. Throws ApiError(InvalidArgument) naming the offending
 *  entry; nothing is written then. */
ImportSummary importContent(documents::DocumentStore& store, std::string_view contentJson);

/** Reads and imports a content file. */
ImportSummary importContentFile(documents::DocumentStore& store, const std::filesystem::path& file);

}  // namespace nusakerja::admin
