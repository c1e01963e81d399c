/*
 * Lists every page-content operator with the fewest operands it needs and its effect on open
 * state, then builds at compile time a table indexed by contentOperatorSlotOf of each operator's
 * packed name. A reader packs a word and checks a single slot: a stored packed name equal to the
 * word's means a hit. Empty slots hold a packed name that never lands in them, so they match
 * nothing.
 */
#include "engine/pdf/content/content_operators.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using Effect = ContentOperator::Effect;

// Every operator of page content. The colour operators SC, sc, SCN and scn take one operand per colour component (and a
// pattern name), so at least one.
constexpr std::array<ContentOperator, 73> operators {{
    {"\"", 3, Effect::None},
    {"'", 1, Effect::None},
    {"B", 0, Effect::None},
    {"B*", 0, Effect::None},
    {"BDC", 2, Effect::BeginMarkedContent},
    {"BI", 0, Effect::BeginImage},
    {"BMC", 1, Effect::BeginMarkedContent},
    {"BT", 0, Effect::BeginText},
    {"BX", 0, Effect::None},
    {"CS", 1, Effect::None},
    {"DP", 2, Effect::None},
    {"Do", 1, Effect::None},
    {"EI", 0, Effect::EndImage},
    {"EMC", 0, Effect::EndMarkedContent},
    {"ET", 0, Effect::EndText},
    {"EX", 0, Effect::None},
    {"F", 0, Effect::None},
    {"G", 1, Effect::None},
    {"ID", 0, Effect::ImageData},
    {"J", 1, Effect::None},
    {"K", 4, Effect::None},
    {"M", 1, Effect::None},
    {"MP", 1, Effect::None},
    {"Q", 0, Effect::Restore},
    {"RG", 3, Effect::None},
    {"S", 0, Effect::None},
    {"SC", 1, Effect::None},
    {"SCN", 1, Effect::None},
    {"T*", 0, Effect::None},
    {"TD", 2, Effect::None},
    {"TJ", 1, Effect::None},
    {"TL", 1, Effect::None},
    {"Tc", 1, Effect::None},
    {"Td", 2, Effect::None},
    {"Tf", 2, Effect::None},
    {"Tj", 1, Effect::None},
    {"Tm", 6, Effect::None},
    {"Tr", 1, Effect::None},
    {"Ts", 1, Effect::None},
    {"Tw", 1, Effect::None},
    {"Tz", 1, Effect::None},
    {"W", 0, Effect::None},
    {"W*", 0, Effect::None},
    {"b", 0, Effect::None},
    {"b*", 0, Effect::None},
    {"c", 6, Effect::None},
    {"cm", 6, Effect::None},
    {"cs", 1, Effect::None},
    {"d", 2, Effect::None},
    {"d0", 2, Effect::None},
    {"d1", 6, Effect::None},
    {"f", 0, Effect::None},
    {"f*", 0, Effect::None},
    {"g", 1, Effect::None},
    {"gs", 1, Effect::None},
    {"h", 0, Effect::None},
    {"i", 1, Effect::None},
    {"j", 1, Effect::None},
    {"k", 4, Effect::None},
    {"l", 2, Effect::None},
    {"m", 2, Effect::None},
    {"n", 0, Effect::None},
    {"q", 0, Effect::Save},
    {"re", 4, Effect::None},
    {"rg", 3, Effect::None},
    {"ri", 1, Effect::None},
    {"s", 0, Effect::None},
    {"sc", 1, Effect::None},
    {"scn", 1, Effect::None},
    {"sh", 1, Effect::None},
    {"v", 4, Effect::None},
    {"w", 1, Effect::None},
    {"y", 4, Effect::None},
}};

} // namespace

// Evaluated as a constant expression, so reaching the throw below stops the build instead of
// failing at run time.
constexpr std::array<ContentOperatorSlot, contentOperatorSlotCount> contentOperatorSlots = [] {
    // Empty slots hold 0, except 0's own slot, which holds 1. That only works if 1 lands in a
    // different slot from 0.
    static_assert(contentOperatorSlotOf(0) != contentOperatorSlotOf(1));
    std::array<ContentOperatorSlot, contentOperatorSlotCount> table {};
    for (std::size_t slot = 0; slot < table.size(); ++slot)
        table[slot].packedName = contentOperatorSlotOf(0) == slot ? 1 : 0;  // empty: a name of another slot
    // Each operator goes into the slot its packed name selects. There is no probing, so two names
    // that select one slot cannot both be stored.
    for (const ContentOperator& op : operators) {
        const std::uint32_t packed = packedOperatorName(op.name);
        ContentOperatorSlot& slot = table[contentOperatorSlotOf(packed)];
        // A filled slot has a non-empty operator name, and value-initialised slots have an empty
        // one.
        if (!slot.op.name.empty())
            throw "two operators share a slot: choose another multiplier";
        // The packed name is kept beside the operator, so a lookup can reject a word that merely
        // lands in an occupied slot.
        slot = {packed, op};
    }
    return table;
}();
