/*
 * Holds the registered input formats and picks the reader for an input. RegisterReader fills the
 * list; CreateReaderForFile then tries the factories in TrialOrder until a reader's Recognize
 * accepts, or until a declining reader has set expectedReader_, which ends the trial with the
 * named reader or none. BuildReaderFilter and TrialOrder must agree on the order of the filter
 * entries, because the choice comes back only as a position. Both rely on offered_ for that order.
 */
#include "readers/readerregistry.h"

#include "records/text/safecompare.h"

#include <istream>

namespace {
std::unique_ptr<ReaderRegistry>& InstanceSlot()
{
    // Built on first use, so code that registers during static initialisation finds it ready.
    static std::unique_ptr<ReaderRegistry> instance;
    return instance;
}
} // namespace

ReaderRegistry& ReaderRegistry::Instance()
{
    auto& slot = InstanceSlot();
    if (!slot)
        slot = std::make_unique<ReaderRegistry>();
    return *slot;
}

void ReaderRegistry::DestroyInstance()
{
    // The registrations go too: the next Instance call starts an empty registry, and references to
    // the old one must not be used again.
    InstanceSlot().reset();
}

bool ReaderRegistry::Register(ReaderRegistration registration)
{
    if (registrations_.size() >= kMaxRegistrations)
        return false;
    // Must stay in step with the flags, as filter positions and the description list's last
    // separator depend on it.
    if (registration.flags & ReaderRegistration::kOffered)
        ++offered_;
    registrations_.push_back(std::move(registration));
    return true;
}

bool RegisterReader(const char* description, const char* filter, const char* name,
                    ReaderFactory factory, unsigned flags)
{
    return ReaderRegistry::Instance().Register(ReaderRegistration{
        description ? description : "", filter ? filter : "", name ? name : "",
        std::move(factory), flags});
}

const char* ReaderRegistry::BuildReaderFilter()
{
    filter_.clear();
    if (offered_ > 1)
        filter_ = kAllFilesFilter;
    for (const auto& registration : registrations_) {
        if (registration.flags & ReaderRegistration::kOffered)
            filter_ += registration.filter;
    }
    // ZIP comes after the formats so that it does not shift their positions.
    filter_ += kZipFilter;
    if (offered_ <= 1)
        filter_ += kAllFilesFilter;
    return filter_.c_str();
}

std::vector<std::size_t> ReaderRegistry::TrialOrder(int preferredFilter) const
{
    // The filter list's positions: "All files" takes position 1 when more than one format is
    // offered, and comes after the single offered one otherwise.
    std::size_t wanted = registrations_.size(); // none
    if (preferredFilter > 0) {
        const std::size_t firstFormat = offered_ > 1 ? 2 : 1;
        const auto position = static_cast<std::size_t>(preferredFilter);
        // With A, B and C registered in that order and only B not offered, the entries are All
        // files 1, A 2, C 3, ZIP 4. Position 3 gives offset 1, so C is tried first, then A and B;
        // positions 1 and 4 leave the registration order unchanged.
        if (position >= firstFormat && position - firstFormat < offered_) {
            std::size_t seen = 0;
            for (std::size_t i = 0; i < registrations_.size(); ++i) {
                if (!(registrations_[i].flags & ReaderRegistration::kOffered))
                    continue;
                if (seen++ == position - firstFormat) {
                    wanted = i;
                    break;
                }
            }
        }
    }
    std::vector<std::size_t> order;
    order.reserve(registrations_.size());
    if (wanted < registrations_.size())
        order.push_back(wanted);
    for (std::size_t i = 0; i < registrations_.size(); ++i) {
        if (i != wanted)
            order.push_back(i);
    }
    return order;
}

std::unique_ptr<Reader> ReaderRegistry::MakeReader(const ReaderRegistration& registration,
                                                   std::istream* in, const char* path) const
{
    if (!registration.factory)
        return nullptr;
    // Every reader looks at the input from its start, whatever the reader before it read.
    if (in) {
        // A reader that ran into the end can leave failbit set, and seekg does not move the stream
        // while it is.
        in->clear();
        in->seekg(0);
    }
    return registration.factory(in, path);
}

std::unique_ptr<Reader> ReaderRegistry::CreateReaderForFile(std::istream* in, const char* path,
                                                            int preferredFilter)
{
    expectedReader_.clear();
    declineNotice_.clear();
    for (const std::size_t index : TrialOrder(preferredFilter)) {
        std::unique_ptr<Reader> reader = MakeReader(registrations_[index], in, path);
        if (!reader)
            continue;
        reader->registry = this;
        if (reader->Recognize())
            return reader;
        // Copied out because the declining reader is destroyed before the next one is tried; a
        // later decliner's notice replaces an earlier one.
        if (reader->HasNotice() && reader->GetNotice())
            declineNotice_ = reader->GetNotice();
        if (expectedReader_.empty())
            continue;
        // The file's identification comment names its format: only that reader may read it.
        const bool namesAnother = SafeStricmp(expectedReader_.c_str(), reader->GetName()) != 0;
        // Released before a second reader is made over the same stream; its GetName had to be read
        // first.
        reader.reset();
        // The reader that declined is the named one, so no other is tried.
        if (!namesAnother)
            return nullptr;
        const std::string expected = expectedReader_;
        std::unique_ptr<Reader> named = CreateReaderByName(expected.c_str(), in, path);
        if (!named)
            return nullptr;
        named->registry = this;
        if (named->Recognize())
            return named;
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<Reader> ReaderRegistry::CreateReaderByName(const char* name, std::istream* in,
                                                           const char* path) const
{
    for (const auto& registration : registrations_) {
        if (SafeStricmp(registration.name.c_str(), name) == 0)
            return MakeReader(registration, in, path);
    }
    return nullptr;
}

void ReaderRegistry::ListReaderDescriptions(std::string& out) const
{
    std::size_t listed = 0;
    for (const auto& registration : registrations_) {
        if (!(registration.flags & ReaderRegistration::kOffered))
            continue;
        ++listed;
        // Three offered formats give "A, B, and C"; two give "A, and B".
        if (listed > 1)
            out += listed == offered_ ? ", and " : ", ";
        out += registration.description;
    }
}

bool ReaderRegistry::GetExpectedReader(std::string& out) const
{
    out = expectedReader_;
    return !expectedReader_.empty();
}
