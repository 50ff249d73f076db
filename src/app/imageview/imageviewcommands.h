#pragma once
// The command ids of the picture windows: their menus, keys, navigation bar and the
// picture area's click.

namespace ImageCmd {
constexpr int Copy = 24323;
constexpr int Print = 24337;
constexpr int PrintSetup = 24338;
constexpr int Help = 24381;
constexpr int About = 24389;
constexpr int Zoom66 = 5077; // 5077 .. 5081: the steps 66 .. 400 per cent
constexpr int Zoom400 = 5081;
constexpr int ShrinkToFit = 5087;
constexpr int ZoomIn = 5088;
constexpr int ZoomOut = 5089;
constexpr int Chart = 5056;
constexpr int Records = 5038;
constexpr int Next = 5061;
constexpr int Previous = 5062;
constexpr int HideRow = 5065;
constexpr int ListChoice = 103;   // an entry chosen in the browser's list
constexpr int ZoomChoice = 104;   // a zoom chosen in the browser's zoom list
constexpr int PictureClick = 105; // the left button on the picture
} // namespace ImageCmd
