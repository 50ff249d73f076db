/*
 * Names the integers that travel from a menu or shortcut to ChartViewWindow, where
 * RegisterCommands uses them as keys of the command table. Each id must stay unique, because Add
 * overwrites an entry registered earlier under the same number, and none may be 0, which a
 * PopupItem keeps for submenus and separators. The tables in chartpopupmenus.cpp spell the same
 * numbers as literals, so a value changed here has to be changed there too.
 */
#pragma once
// The command ids the chart window answers: those of the main menu, the accelerators and the
// chart's popup menus that act on one chart.

namespace ChartCmd {
constexpr int Cut = 24322;
constexpr int Copy = 24323;
constexpr int Paste = 24324;
constexpr int Undo = 24321;
constexpr int Redo = 24329;
constexpr int Find = 24351;
constexpr int FindNext = 24353;
constexpr int Replace = 24352;
constexpr int ReplaceStep = 24354;
constexpr int Save = 24333;
constexpr int SaveAs = 24334;
constexpr int AddRow = 5013;
constexpr int AddColumn = 5012;
constexpr int HideRow = 5065;
constexpr int SaveTemplate = 5059;
constexpr int ApplyTemplate = 5024;
constexpr int Records = 5038;
constexpr int PublisherWebsite = 5067;
constexpr int PublisherImages = 11843;
constexpr int ViewImage = 11845;
constexpr int Rows = 5006;
constexpr int Columns = 5028;
constexpr int Font = 5040;
constexpr int Regular = 5029;
constexpr int Bold = 5002;
constexpr int Italic = 5014;
constexpr int Larger = 5015;
constexpr int Smaller = 5020;
constexpr int AlignLeft = 5016;
constexpr int AlignRight = 5018;
constexpr int AlignCenter = 5003;
constexpr int Sort = 5027;
// RegisterCommands gives both alternates the same handler as Sort.
constexpr int SortAlternate1 = 5070;
constexpr int SortAlternate2 = 5071;
constexpr int Statistics = 5066;
constexpr int HighlightCell = 5093;
constexpr int HighlightRow = 5094;
constexpr int ClearHighlight = 5095;
constexpr int ClearAllHighlights = 5096;
constexpr int EnableHighlights = 5097;
constexpr int ColorChangedCells = 5102;
constexpr int SelectColumnScript = 5072;
constexpr int Title = 5026;
constexpr int GoToRow = 5068;
constexpr int CommonFamilies = 5110;
constexpr int AccessionNumber = 5111;
constexpr int ColumnProperties = 5074;
constexpr int RowProperties = 5075;
constexpr int Export = 5007;
// Answered with a message box only; the chart is not touched.
constexpr int NotImplemented = 5064;
constexpr int Print = 24337;
constexpr int PrintSetup = 24338;
constexpr int PageSetup = 24342;
constexpr int PrintPreview = 24340;
} // namespace ChartCmd
