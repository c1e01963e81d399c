#pragma once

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
    int operands;  // the fewest it needs
    Effect effect;
};

// The operator of that name, or null for a word that names none (an unknown operator).
const ContentOperator* findContentOperator(std::string_view name);
