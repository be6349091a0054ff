// Steps the terminal game tests share: the command that runs the game and keeps its exit status,
// and waits for the menu, the board, a position, a file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "save_record.h"
#include "terminal_kinds.h"
#include "tmux_driver.h"

namespace quelmora::terminal_testing {

constexpr char kMenuText[] = "[0] 读取存档    [1]新游戏";
constexpr char kSavedMessage[] = "已保存！";
constexpr char kPrompt[] = "请按任意键继续. . .";
constexpr char kSaveFile[] = "gameData.txt";
constexpr char kStatusFile[] = "status.txt";

// Shell words that run the game and append its exit status, one line, to status.txt.
std::string runGameKeepingStatus();

std::string readFile(const std::filesystem::path& path);

// The exit statuses the game left in status.txt, one per line.
std::string statuses(const TmuxSession& session);
// Waits until status.txt holds `lines` lines.
bool waitForStatuses(const TmuxSession& session, int lines);

// The terminal device of the session's pane (#{pane_tty}).
std::string paneTty(const TmuxSession& session);

// Whether `shown` holds what `whole` holds in columns [0, columns) of rows [0, rows): the same
// characters in the same looks. Blanks compare by text alone: ncurses may paint a coloured blank
// at the end of a row by clearing to the end of the line, and capture-pane does not report the
// background such a clear leaves.
::testing::AssertionResult sameCells(const PaneGrid& shown, const PaneGrid& whole, int columns,
                                     int rows);

// Waits for the start menu on row 0.
::testing::AssertionResult waitForMenu(const TmuxSession& session);

// Waits until the pane shows `record`'s board and status line, read with the terminal's looks; the
// stone on cell `marked` (9 * grid + cell), if any, underscored as the solo program marks one.
::testing::AssertionResult waitForPosition(const TmuxSession& session, const BoardLooks& looks,
                                           const testing::SaveRecord& record, int marked = -1);

// Waits until `text` stands at (column, row).
::testing::AssertionResult waitForTextAt(const TmuxSession& session, int column, int row,
                                         const std::string& text);

}  // namespace quelmora::terminal_testing
