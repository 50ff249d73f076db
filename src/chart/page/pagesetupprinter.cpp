/*
 * Supplies a fixed paper table; Letter's 8.5 by 11 inches become 2159 by 2794.
 */
#include "chart/page/pagesetupprinter.h"

std::vector<PaperInfo> StandardPaperSizes()
{
    return {
        {"Letter", 1, {2159, 2794}},  {"Legal", 5, {2159, 3556}}, {"Executive", 7, {1842, 2667}},
        {"A3", 8, {2970, 4200}},      {"A4", 9, {2100, 2970}},    {"A5", 11, {1480, 2100}},
        {"B5 (JIS)", 13, {1820, 2570}},
    };
}
