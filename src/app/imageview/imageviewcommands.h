#pragma once
// The command ids that only the picture windows answer: the zoom steps and zoom commands of
// their menu and keys, the way back to the chart, the browser's list and zoom choices and the
// picture area's click. The chart's own commands they answer too (Copy, Records, Hide Row,
// Print) keep the chart's ids (ChartCmd), Previous and Next the navigation bar's.

namespace ImageCmd {
constexpr int Zoom66 = 5077; // 5077 .. 5081: the steps 66 .. 400 per cent
constexpr int Zoom400 = 5081;
constexpr int ShrinkToFit = 5087;
constexpr int ZoomIn = 5088;
constexpr int ZoomOut = 5089;
constexpr int Chart = 5056;
constexpr int ListChoice = 103;   // an entry chosen in the browser's list
constexpr int ZoomChoice = 104;   // a zoom chosen in the browser's zoom list
constexpr int PictureClick = 105; // the left button on the picture
} // namespace ImageCmd
