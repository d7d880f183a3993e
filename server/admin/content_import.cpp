/*
 * Imports a JSON content file in two phases. First it checks the whole file and builds the
 * document writes and the question banks, refusing any problem with an InvalidArgument that names
 * the entry, such as "documents[1]" or "questionBanks.a1[1]". Then it calls a single store commit,
 * whose beforeCommit hook puts every bank into QuestionBankStore. Nothing is written until every
 * entry has passed. importContentFile reads a file and passes its text here.
 */
#include "content_import.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "api_error.h"
#include "question_bank_store.h"

namespace nusakerja::admin {

namespace {

[[noreturn]] void invalid(const std::string& message) {
  throw ApiError(ErrorCode::InvalidArgument, message);
}

}  // namespace

ImportSummary importContent(documents::DocumentStore& store, std::string_view contentJson) {
  // With exceptions turned off, nlohmann returns a discarded value instead of throwing, which the
  // next line turns into an ApiError.
  const auto content = nlohmann::json::parse(contentJson, nullptr, false);
  if (content.is_discarded()) invalid("The content file is not valid JSON");
  if (!content.is_object()) invalid("The content file must hold one JSON object");
  // Only "documents" and "questionBanks" are allowed at the top level, and neither is required.
  for (const auto& [key, value] : content.items()) {
    if (key != "documents" && key != "questionBanks")
      invalid("Unknown member \"" + key + "\" (expected \"documents\" and \"questionBanks\")");
  }

  std::vector<documents::Write> writes;
  if (content.contains("documents")) {
    const auto& entries = content["documents"];
    if (!entries.is_array()) invalid("\"documents\" must be a list");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string where = "documents[" + std::to_string(i) + "]";
      const auto& entry = entries[i];
      if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string())
        invalid(where + ": needs a \"path\" text");
      for (const auto& [key, value] : entry.items()) {
        if (key != "path" && key != "fields") invalid(where + ": unknown member \"" + key + "\"");
      }
      documents::Write write;
      // Errors from path parsing are rethrown with the entry's location in front.
      // requireDocumentPath refuses a collection path such as "materi".
      try {
        write.path = documents::ResourcePath::parse(entry["path"].get<std::string>());
        documents::requireDocumentPath(write.path);
      } catch (const ApiError& error) {
        invalid(where + ": " + error.what());
      }
      if (entry.contains("fields"))
        write.fields = documents::decodeFields(entry["fields"], where + ".fields");
      writes.push_back(std::move(write));
    }
  }

  std::map<std::string, std::vector<nlohmann::json>> banks;
  ImportSummary summary;
  if (content.contains("questionBanks")) {
    const auto& entries = content["questionBanks"];
    if (!entries.is_object()) invalid("\"questionBanks\" must map assessment ids to lists");
    for (const auto& [assessmentId, questions] : entries.items()) {
      const std::string where = "questionBanks." + assessmentId;
      try {
        // The assessment id must work as a single path segment. The built path itself is not kept.
        documents::ResourcePath::fromSegments({assessmentId});
      } catch (const ApiError& error) {
        invalid(where + ": the assessment id is not a valid document id");
      }
      if (!questions.is_array()) invalid(where + " must be a list of questions");
      std::set<std::string> ids;
      for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string questionWhere = where + "[" + std::to_string(i) + "]";
        validateQuestion(questions[i], questionWhere);
        // Question ids must be unique within one bank. Other banks may reuse them.
        if (!ids.insert(questions[i]["id"].get<std::string>()).second)
          invalid(questionWhere + ": question id used twice");
      }
      banks[assessmentId] = questions.get<std::vector<nlohmann::json>>();
      // This counts the questions in the file, not the size of the stored bank after merging.
      summary.questions += questions.size();
    }
  }

  QuestionBankStore bankStore(store.database());
  documents::CommitPolicy policy;
  // The hook captures banks and bankStore by reference, and both outlive the commit call below.
  policy.beforeCommit = [&] {
    for (const auto& [assessmentId, questions] : banks) bankStore.put(assessmentId, questions);
  };
  store.commit(writes, policy);
  // Counts the document writes requested, whether each one created or updated a document.
  summary.documents = writes.size();
  summary.questionBanks = banks.size();
  return summary;
}

ImportSummary importContentFile(documents::DocumentStore& store,
                                const std::filesystem::path& file) {
  // The file is read in binary mode as a whole and handed to importContent as one string.
  std::ifstream input(file, std::ios::binary);
  // A file that cannot be opened is reported as an InvalidArgument, like bad content.
  if (!input) invalid("Cannot read " + file.string());
  std::ostringstream text;
  text << input.rdbuf();
  return importContent(store, text.str());
}

}  // namespace nusakerja::admin
