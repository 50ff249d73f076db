#pragma once
// The captions of the picture windows: what the window shows (row and column of the cell, or
// the rows' pictures), its zoom, and the chart's title.

#include <optional>
#include <string>

// The single picture's window; rowNumber below 0: no row; title: the cell's column, if any.
std::string SingleImageCaption(int rowNumber, const std::optional<std::string>& columnTitle, int zoom,
                               const std::string& chartTitle);
// The rows' picture browser.
std::string PublisherImagesCaption(int zoom, const std::string& chartTitle);
