#pragma once
// Chart files byte by byte, as other writers and older versions left them: the header, the
// slots and tables at the offsets given. For the chart suite's tests.

#include "testfolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ChartFileBytes {
public:
    ChartFileBytes(std::string magic, std::int32_t version, int slots = 8) : bytes_(std::move(magic))
    {
        Put32(bytes_, version);
        for (int i = 0; i < slots; ++i)
            Put32(bytes_, 0);
    }
    // Appends a table of these entries and points slot at it.
    ChartFileBytes& Table(int slot, const std::vector<std::int32_t>& entries)
    {
        SetSlot(slot, static_cast<std::int32_t>(bytes_.size()));
        Put32(bytes_, static_cast<std::int32_t>(entries.size()));
        for (std::int32_t e : entries)
            Put32(bytes_, e);
        return *this;
    }
    ChartFileBytes& SetSlot(int slot, std::int32_t value)
    {
        std::string v;
        Put32(v, value);
        bytes_.replace(8 + 4 * static_cast<std::size_t>(slot), 4, v);
        return *this;
    }
    ChartFileBytes& Raw(const std::string& more)
    {
        bytes_ += more;
        return *this;
    }
    std::int32_t Size() const { return static_cast<std::int32_t>(bytes_.size()); }
    const std::string& Bytes() const { return bytes_; }
    std::string WriteTo(const std::filesystem::path& path) const
    {
        WriteFileBytes(path, bytes_);
        return path.string();
    }

    static void Put32(std::string& out, std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(u >> (8 * i)));
    }

private:
    std::string bytes_;
};
