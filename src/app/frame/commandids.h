#pragma once
// The command ids of the main menu, the toolbar and the accelerators that the application
// shell answers itself; the chart and record views answer the others.

namespace Cmd {
constexpr int NewChart = 5036;
constexpr int Import = 5060;
constexpr int Combine = 5063;
constexpr int About = 24389;
constexpr int HelpContents = 24381;
constexpr int HelpUsing = 24382;
constexpr int DebugBreak = 24391;
constexpr int Preferences = 5017;
constexpr int DefaultFont = 5004;
constexpr int TitleStyle = 5090;
constexpr int PatentLinks = 5091;
constexpr int Statistics = 5066;
constexpr int Scripts = 5072;
constexpr int Open = 24332;
constexpr int Close = 24339;
constexpr int Exit = 24310;
constexpr int Cascade = 24361;
constexpr int Tile = 24363;
constexpr int ArrangeIcons = 24364;
constexpr int CloseAll = 24365;
constexpr int FirstRecentFile = 6001;
constexpr int LastRecentFile = 6010;
constexpr int LastRecentFileShown = 6005;
} // namespace Cmd
