#pragma once
// The scale at which a chart fits a given number of pages across ("Fit to: N page(s) wide").
// Widths are print widths in logical units; the scale is the number of the chart's logical
// units that one logical unit of the page holds (1: unscaled, 1.5: drawn at two thirds).

#include <vector>

struct FitToWidthInput {
    std::vector<int> columnWidths; // print width of each visible column, in order
    int available = 0;             // the grid's width on one page
    int rowNumberWidth = 0;        // 0 without row numbers
    int pages = 1;                 // pages across
    bool firstColumnRepeated = false;
};

double FitToWidthScale(const FitToWidthInput& input);

// Distributes widths greedily into bands of at most limit (a band's first column always fits;
// the last allowed band takes everything left). Returns each band's width.
std::vector<int> DistributeIntoBands(const std::vector<int>& widths, int limit, int maxBands);
