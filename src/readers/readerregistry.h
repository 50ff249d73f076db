#pragma once
// ReaderRegistry: the table of input formats. RegisterReaders() fills the process-wide
// registry once at start-up, in a fixed order; the registry builds the Import dialog's filter
// from it and chooses the reader of a file: the Import dialog's chosen format first, then the
// others in registration order, until one recognises the file. A file whose identification
// comment names another format is handed to that format's reader alone.

#include "readers/reader.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Makes a reader over the open input (not owned; null for a reader that gets a texter) and the
// file's path; null when it cannot.
using ReaderFactory = std::function<std::unique_ptr<Reader>(std::istream* in, const char* path)>;

struct ReaderRegistration {
    static constexpr unsigned kOffered = 1; // in the open dialog's filter and failure message

    std::string description; // "STN Classic"
    std::string filter;      // "STN Files (*.txt;*.trn)|*.txt;*.trn|"
    std::string name;        // what CreateReaderByName matches, such as "STN"
    ReaderFactory factory;
    unsigned flags = 0;
};

class ReaderRegistry {
public:
    static constexpr std::size_t kMaxRegistrations = 20;
    static constexpr const char* kAllFilesFilter = "All files (*.*)|*.*|";
    // A ZIP archive imports its main entry, whatever reader then reads it.
    static constexpr const char* kZipFilter = "ZIP archives (*.zip)|*.zip|";

    // The process-wide registry, made on first use.
    static ReaderRegistry& Instance();
    // Drops the process-wide registry when the application closes.
    static void DestroyInstance();

    // Appends a registration; false (and nothing kept) beyond the 20th.
    bool Register(ReaderRegistration registration);
    std::size_t Count() const { return registrations_.size(); }
    std::size_t OfferedCount() const { return offered_; }
    const ReaderRegistration& At(std::size_t index) const { return registrations_[index]; }

    // The open dialog's filter: "All files" first when more than one format is offered, then
    // every offered format's filter in registration order and the ZIP archives, "All files"
    // last otherwise. Valid until the next call.
    const char* BuildReaderFilter();

    // Chooses the reader of the input; preferredFilter is the 1-based index of the filter the
    // user chose in the Import dialog, 0 for none. Null when no reader accepts the file.
    std::unique_ptr<Reader> CreateReaderForFile(std::istream* in, const char* path,
                                                int preferredFilter);
    // The reader of the first registration named name, ignoring case; its registry is not set.
    std::unique_ptr<Reader> CreateReaderByName(const char* name, std::istream* in,
                                               const char* path) const;
    static void DeleteReader(std::unique_ptr<Reader> reader) { reader.reset(); }

    // Appends the offered descriptions, separated by ", " with ", and " before the last.
    void ListReaderDescriptions(std::string& out) const;
    // The format named by the last identification comment; true when there is one.
    bool GetExpectedReader(std::string& out) const;
    void SetExpectedReader(std::string name) { expectedReader_ = std::move(name); }
    void ClearExpectedReader() { expectedReader_.clear(); }
    // The notice a declining reader left in the last CreateReaderForFile (the RTF host
    // reader's "could not be loaded"), empty when none did: the reader goes with its decline,
    // its notice must still reach the user.
    const std::string& DeclineNotice() const { return declineNotice_; }

private:
    // Registration indexes in the order CreateReaderForFile tries them.
    std::vector<std::size_t> TrialOrder(int preferredFilter) const;
    // A reader from the registration's factory with the input rewound first, or null.
    std::unique_ptr<Reader> MakeReader(const ReaderRegistration& registration,
                                       std::istream* in, const char* path) const;

    std::vector<ReaderRegistration> registrations_;
    std::size_t offered_ = 0;
    std::string filter_;
    std::string expectedReader_;
    std::string declineNotice_;
};

// The factory of a reader class constructed as R(std::istream* in, const char* path).
template <class R>
ReaderFactory ReaderFactoryFor()
{
    return [](std::istream* in, const char* path) -> std::unique_ptr<Reader> {
        return std::make_unique<R>(in, path);
    };
}

// Registers a reader with the process-wide registry.
bool RegisterReader(const char* description, const char* filter, const char* name,
                    ReaderFactory factory, unsigned flags);
