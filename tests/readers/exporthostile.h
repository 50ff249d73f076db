#pragma once
// Hostile input for the export readers: cut, garbled and randomly changed copies of a reader's
// fixtures, and random bytes. Each copy is recognised, scanned and every locator extracted;
// nothing may crash, hang or read outside the input (the locators lie inside it), and no
// single allocation may go beyond what the input's size explains. The copies are random; the
// seed of a run is printed with any failure, to make it again.

#include "allocationwatch.h"
#include "exportreadertest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace exporttest {

// A buffer of the readers' block size stays allowed for tiny inputs.
inline std::size_t AllowedAllocation(std::size_t inputSize)
{
    return 4 * inputSize + (std::size_t{1} << 20);
}

template <class R>
void CheckHostileCopy(const std::string& content, const std::string& what)
{
    SCOPED_TRACE(what);
    const auto start = std::chrono::steady_clock::now();
    std::istringstream in(content);
    std::size_t largest = 0;
    {
        AllocationWatch watch;
        R reader(&in, "hostile/export.txt");
        if (reader.Recognize()) {
            RecordInfoList list;
            const int count = reader.Scan(list, nullptr);
            EXPECT_EQ(count, static_cast<int>(list.size()));
            for (auto& info : list) {
                EXPECT_GE(info->offset, 0);
                EXPECT_GE(info->length, 0);
                EXPECT_LE(info->offset + info->length, static_cast<long>(content.size()));
                reader.Extract(std::move(info));
            }
        }
        largest = watch.Largest();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0) << "size " << content.size();
    EXPECT_LE(largest, AllowedAllocation(content.size())) << "size " << content.size();
}

inline std::uint32_t HostileSeed()
{
    return std::random_device{}();
}

// Every fixture cut at many places: a file that breaks off anywhere.
template <class R>
void FeedCutCopies(const std::vector<std::string>& originals)
{
    for (const std::string& original : originals) {
        const std::size_t step = std::max<std::size_t>(1, original.size() / 300);
        for (std::size_t size = 0; size <= original.size(); size += step)
            CheckHostileCopy<R>(original.substr(0, size), "cut at " + std::to_string(size));
    }
}

// Pieces of the format inserted, spans removed and repeated, single bytes changed.
template <class R>
void FeedGarbledCopies(const std::vector<std::string>& originals,
                       const std::vector<std::string>& pieces, int rounds)
{
    const std::uint32_t seed = HostileSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (std::size_t f = 0; f < originals.size(); ++f) {
        for (int round = 0; round < rounds; ++round) {
            std::string text = originals[f];
            for (int n = 1 + static_cast<int>(rng() % 16); n > 0; --n) {
                const std::size_t where = text.empty() ? 0 : rng() % (text.size() + 1);
                switch (rng() % 4) {
                case 0:
                    text.insert(where, pieces[rng() % pieces.size()]);
                    break;
                case 1:
                    text.erase(where, rng() % 64);
                    break;
                case 2:
                    text.insert(where, text.substr(where, rng() % 300));
                    break;
                default:
                    if (!text.empty())
                        text[rng() % text.size()] = static_cast<char>(rng() % 256);
                    break;
                }
            }
            CheckHostileCopy<R>(text, "fixture " + std::to_string(f) + " round " +
                                          std::to_string(round));
        }
    }
}

// Random bytes, half of them behind a start the reader recognises.
template <class R>
void FeedRandomBytes(const std::string& recognisedStart, int rounds)
{
    const std::uint32_t seed = HostileSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds; ++round) {
        std::string junk(rng() % 20000, '\0');
        for (char& c : junk)
            c = static_cast<char>(rng() % 256);
        if (round % 2 == 1)
            junk.insert(0, recognisedStart);
        CheckHostileCopy<R>(junk, "random round " + std::to_string(round));
    }
}

} // namespace exporttest
