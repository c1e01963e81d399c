#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The operators of page content, with the operands each needs and what it opens or closes.
// Readers treat an operator with fewer operands than it needs as an error, and Poppler then
// stops drawing the rest of the page (so a stamp after it is never drawn); more operands than
// it needs are dropped without harm.
struct ContentOperator {
    // What the operator does to the state that content can leave open.
    enum class Effect { None, Save, Restore, BeginText, EndText, BeginMarkedContent, EndMarkedContent, BeginImage, ImageData,
        EndImage };

    std::string_view name;
    int operands = 0;  // the fewest it needs
    Effect effect = Effect::None;
};

// A name of up to four bytes packed into a word, its first byte lowest: the scan packs each
// word it reads so. No byte of a word is 0 (a white-space byte), so the packing is unique.
constexpr std::uint32_t packedOperatorName(std::string_view name)
{
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < name.size() && i < 4; ++i)
        packed |= std::uint32_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return packed;
}

// A table of the operators by packed name, with a multiplier for which no two names share a
// slot (content_operators.cpp checks it as it builds the table): the scan looks up every
// operator of every page, so in one probe, inline, the operator held in its slot. An empty
// slot holds a name that belongs in another slot, so that no look-up finds it.
struct ContentOperatorSlot {
    std::uint32_t packedName = 0;
    ContentOperator op;
};

inline constexpr std::size_t contentOperatorSlotCount = 256;

constexpr std::size_t contentOperatorSlotOf(std::uint32_t packedName)
{
    return std::size_t(std::uint32_t(packedName * 0x1edb0e3bu) >> 24);
}

extern const std::array<ContentOperatorSlot, contentOperatorSlotCount> contentOperatorSlots;

// The operator of that packed name, or null for a word that names none (an unknown operator).
// Operators' names have at most three bytes.
inline const ContentOperator* findContentOperator(std::uint32_t packedName)
{
    const ContentOperatorSlot& slot = contentOperatorSlots[contentOperatorSlotOf(packedName)];
    return slot.packedName == packedName ? &slot.op : nullptr;
}
