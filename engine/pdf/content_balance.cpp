#include "engine/pdf/content_balance.h"

#include <qpdf/Pl_QPDFTokenizer.hh>

#include <algorithm>
#include <string_view>

namespace {

// Follows the operators that change the balance.
class BalanceCounter : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(const QPDFTokenizer::Token& token) override
    {
        if (token.getType() != QPDFTokenizer::tt_word)
            return;
        const std::string& word = token.getValue();
        if (word == "q") {
            ++m_depth;
        } else if (word == "Q") {
            --m_depth;
            m_lowest = std::min(m_lowest, m_depth);
        } else if (word == "BT") {
            m_balance.openText = true;
        } else if (word == "ET") {
            m_balance.openText = false;
        } else if (word == "BMC" || word == "BDC") {
            ++m_balance.openMarkedContent;
        } else if (word == "EMC") {
            m_balance.openMarkedContent = std::max(0, m_balance.openMarkedContent - 1);
        }
    }

    ContentBalance balance() const
    {
        ContentBalance balance = m_balance;
        balance.unmatchedRestores = -m_lowest;
        balance.openSaves = m_depth - m_lowest;
        return balance;
    }

private:
    ContentBalance m_balance;
    int m_depth = 0;
    int m_lowest = 0;
};

} // namespace

ContentBalance measureContentBalance(QPDFPageObjectHelper& page)
{
    BalanceCounter counter;
    page.filterContents(&counter);
    return counter.balance();
}

ContentBalance measureContentBalance(const std::string& content)
{
    BalanceCounter counter;
    Pl_QPDFTokenizer tokenizer("content balance", &counter);
    tokenizer.write(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    tokenizer.finish();
    return counter.balance();
}

// Each operator on a line of its own: the content may end without a line end.
ContentIsolation isolationFor(const ContentBalance& balance)
{
    const auto repeated = [](std::string_view line, int count) {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines.append(line);
        return lines;
    };
    ContentIsolation isolation;
    isolation.prefix = repeated("q\n", 1 + balance.unmatchedRestores);
    isolation.suffix = repeated("\n", 1) + repeated("ET\n", balance.openText ? 1 : 0)
        + repeated("EMC\n", balance.openMarkedContent) + repeated("Q\n", 1 + balance.openSaves);
    return isolation;
}
