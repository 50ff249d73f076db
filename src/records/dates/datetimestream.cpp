// The persistent form of DateTime and its registration with the stream registry.

#include "records/dates/datetime.h"

namespace {

constexpr std::uint8_t kTimeMarker = 'T';
constexpr std::uint8_t kNoTimeMarker = 'N';

} // namespace

std::unique_ptr<Streamable> DateTime::Streamer::Build()
{
    // The constructor taking NoDate is private: this nested struct may call it, std::make_unique
    // could not.
    return std::unique_ptr<Streamable>(new DateTime(NoDate{}));
}

void DateTime::Write(opstream& os) const
{
    // Read takes the values back in exactly this order. The object fills eight bytes with or
    // without a time, so a change of layout needs a new class version.
    os.writeU32(date_.Julian());
    os.writeU8(hasTime_ ? kTimeMarker : kNoTimeMarker);
    os.writeU8(static_cast<std::uint8_t>(hasTime_ ? hour_ : 0));
    os.writeU8(static_cast<std::uint8_t>(hasTime_ ? minute_ : 0));
    os.writeU8(static_cast<std::uint8_t>(hasTime_ ? second_ : 0));
}

void DateTime::Read(ipstream& is, std::uint16_t version)
{
    // Cleared before anything can throw, so a failed read leaves no date and no time instead of
    // the former value.
    SetNoDate();
    if (version < 1 || version > Streamer::ClassVersion)
        throw XStreamError("DateTime: unknown class version " + std::to_string(version));
    const TDate date = TDate::FromJulian(is.readU32());
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool withTime = false;
    if (version == 1) {
        // A moment in seconds since 1901; only its local time of day is kept.
        const LocalDateTime moment = TTime(is.readU32()).Local();
        hour = moment.hour;
        minute = moment.minute;
        second = moment.second;
        withTime = true;
    } else {
        // Any marker but T means no time. The three bytes after it are read regardless, which
        // leaves the stream at the end of the object.
        withTime = is.readU8() == kTimeMarker;
        hour = is.readU8();
        minute = is.readU8();
        second = is.readU8();
    }
    // One check covers all the reads above, because their results stay in locals until it has
    // passed.
    if (is.fail())
        throw XStreamError("DateTime: input ends inside the date");
    date_ = date;
    // A time outside the day is corrupt; the date is kept and the time dropped.
    if (withTime)
        SetTime(hour, minute, second);
}

opstream& operator<<(opstream& os, const DateTime& dt)
{
    os.writeObject(dt);
    return os;
}

ipstream& operator>>(ipstream& is, DateTime& dt)
{
    is.readObject(dt);
    return is;
}

opstream& operator<<(opstream& os, const DateTime* dt)
{
    os.writeObjectPtr(dt);
    return os;
}

ipstream& operator>>(ipstream& is, std::unique_ptr<DateTime>& dt)
{
    // The object dt owned before is deleted by this assignment.
    dt = is.readObjectPtrAs<DateTime>();
    return is;
}

void RegisterDateTimeStreamable()
{
    StreamableRegistry::Instance().Register(DateTime::kStreamableName,
                                            &DateTime::Streamer::Build);
}
