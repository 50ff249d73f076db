#pragma once
// Which image files an image step may name for the chart builder to load. A file name is
// outside input wherever it comes from, and the chart builder opens whatever the item names,
// so the step decides here, before the item exists, that the name stays inside the input's
// folder: never an absolute path of the record's own text, a "..", a drive letter, a URL or a
// network path (ResolveImageReference, readers/imagepath.h).

#include <filesystem>
#include <optional>
#include <string>

class RawRecord;

// The folder of the input that record came from, against which names written in its text are
// resolved: the one the import driver set (RawRecord::inputFolder), else the folder of the
// ZIP archive the input came from; empty when neither is known, and then every name in
// record text is refused.
std::filesystem::path RecordInputFolder(const RawRecord& record);

// The file that a name written in the record's text refers to, inside folder; nothing when the
// name is refused or folder is empty.
std::optional<std::string> ResolveRecordTextImagePath(const std::filesystem::path& folder,
                                                      const std::string& name);

// The file of an image-file field made by a reader. The reader resolved it already against
// its transcript's folder, so an absolute path is taken, but only in its plain form: no NUL
// byte, no ':', no network path, no "." or ".." part. A relative path is resolved like a name
// in record text. Nothing when the path is empty or refused.
std::optional<std::string> CheckReaderImagePath(const std::filesystem::path& folder,
                                                const std::string& path);
