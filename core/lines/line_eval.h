#pragma once

// Turns line tables into panel-model items against a context.

#include <string>
#include <string_view>
#include <vector>

#include "lines/line_table.h"
#include "lines/panel_model.h"

namespace talmora::lines {

// One damage row of a B, L or T line (its condition is not tested).
DamageRow evaluateDamage(const Line& line, const PanelContext& ctx);

// The row of any line kind (its condition is not tested).
RowModel evaluateLine(const Line& line, const PanelContext& ctx);

// Appends the shown items of a block. keyPrefix makes the tiles' keys.
void appendBlock(const Block& block, const PanelContext& ctx, std::string_view keyPrefix, std::vector<ItemModel>& out);

// Appends a gap row.
void appendGap(std::vector<ItemModel>& out, double height);

// Appends the shown reaction entries.
void appendReactions(const std::vector<ReactionEntry>& entries, const PanelContext& ctx, std::vector<ItemModel>& out);

}  // namespace talmora::lines
