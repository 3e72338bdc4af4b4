// The scoreboard: the table PLACAR in PARAM.OCX, a row (NOME, PONTOS) for every finished game,
// of which only the best kBoardRows are kept. The board in the shared record holds them, best
// first, for the scoreboard screen.
#pragma once

#include <array>
#include <string>

#include "platform/store_layout.h"
#include "shell/game_facts.h"
#include "shell/module1.h"

namespace ql {

// PLACAR as PARAM.OCX keeps it: NOME TEXT, PONTOS REAL.
const StoredTable& scoreboard_table();

// How many rows the board keeps and shows. The screen's rows and its reveal steps follow it.
inline constexpr int kBoardRows = 10;

// A player's name wherever it is written: the largest of these sizes (points) at which it fits
// its box (see text_fit.h); a name of 16 wide letters fits at the smallest.
inline constexpr std::array<double, 4> kNameSizes{9.75, 9, 8.25, 7.5};
static_assert(kBoardRows + 1 <= static_cast<int>(std::tuple_size_v<decltype(Module1::board_name)>) &&
                  kBoardRows + 1 <= static_cast<int>(std::tuple_size_v<decltype(Module1::board_points)>),
              "the board in the shared record holds rows 1..kBoardRows");

// The best rows into m.board_name and m.board_points (1 the best); every lower row is deleted,
// all in one transaction. Rows with equal amounts come in the store's order for equal keys.
// Throws StoreError when the table cannot be read.
void read_board(Module1& m);

// Deletes every row of the table and empties the board; an empty table keeps the board as it is.
void clear_board(Module1& m);

// A name as the board keeps it: one of more than kNameLetters letters is cut to kNameLetters.
void fit_board_name(std::string& name);

// Adds the row of a finished game.
void add_score(Module1& m, const std::string& name, double amount);

}  // namespace ql
