// Command ids of the menu "HAUPTMENU": WM_COMMAND wParam of each menu item.
#pragma once

// File
constexpr int kCmdNew = 2506;
constexpr int kCmdLoad = 1101;
constexpr int kCmdSave = 1102;
constexpr int kCmdSaveAs = 1104;
constexpr int kCmdEnd = 1107;
constexpr int kCmdPrint = 1120;
constexpr int kCmdExportPicture = 1121;
// Edit
constexpr int kCmdUndo = 103;
constexpr int kCmdRiseDirection = 1520;
constexpr int kCmdZeroPoint = 1604;
constexpr int kCmdEditTracks = 1525;
constexpr int kCmdCopyTracks = 1526;
constexpr int kCmdMoveTracks = 104;
constexpr int kCmdInvertTracks = 116;
constexpr int kCmdRepeatArea = 113;
constexpr int kCmdGrid = 108;
constexpr int kCmdCalculateCode = 114;
// KDt
constexpr int kCmdSend = 1601;
constexpr int kCmdReceive = 1602;
constexpr int kCmdZeroAdjust = 1603;
constexpr int kCmdCompare = 1620;
// View
constexpr int kCmdViewAll = 1203;
constexpr int kCmdViewRange = 1201;
constexpr int kCmdMonitor = 109;
// Options
constexpr int kCmdPort = 1401;
constexpr int kCmdColourOn = 111;
constexpr int kCmdColourOff = 112;
constexpr int kCmdMonitorOption = 110;
// Help
constexpr int kCmdHelpContents = 105;
constexpr int kCmdHelpSearch = 106;
constexpr int kCmdInfo = 107;
// The programs last used, under File (kCmdRecentFile + 0 .. 3)
constexpr int kCmdRecentFile = 1131;
constexpr int kRecentFileCount = 4;
