#include "engine/document_numbering.h"

#include "core/globals.h"

#include <optional>
#include <vector>

namespace {

// The highest Unicode code point, and the block of UTF-16 surrogates, which holds no characters.
constexpr char32_t LastCode = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t PastSurrogates = 0xE000;

// A digit member plus one, as decimal text of any length, without leading zeros.
QString nextDecimal(const QString& digits)
{
    QString sum = digits;
    qsizetype firstNonZero = 0;
    while (firstNonZero < sum.size() && sum.at(firstNonZero) == u'0')
        ++firstNonZero;
    sum.remove(0, firstNonZero);

    qsizetype i = sum.size() - 1;
    while (i >= 0 && sum.at(i) == u'9')
        sum[i--] = u'0';
    if (i < 0)
        sum.prepend(u'1');
    else
        sum[i] = QChar(sum.at(i).unicode() + 1);
    return sum;
}

// The successor of one member: digit members count up as numbers, others as a letter counter.
QString nextMember(const QString& member)
{
    if (test_isNumeric(member))
        return nextDecimal(member);
    QString counted = member;
    incrementeStr(counted);
    return counted;
}

// The value a second member restarts at when the first member is counted up.
QString restartValue(const QString& secondMember)
{
    if (test_isNumeric(secondMember))
        return QStringLiteral("1");
    return secondMember.at(0).unicode() < 91 ? QStringLiteral("A") : QStringLiteral("a");
}

// The characters of s as code points: a surrogate pair is one character, a lone surrogate
// keeps its own code.
std::vector<char32_t> codePoints(const QString& s)
{
    std::vector<char32_t> codes;
    codes.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            codes.push_back(QChar::surrogateToUcs4(c, s.at(i + 1)));
            ++i;
        } else {
            codes.push_back(c.unicode());
        }
    }
    return codes;
}

QString fromCodePoints(const std::vector<char32_t>& codes)
{
    QString s;
    s.reserve(static_cast<qsizetype>(codes.size()));
    for (const char32_t code : codes) {
        if (QChar::requiresSurrogates(code)) {
            s.append(QChar(QChar::highSurrogate(code)));
            s.append(QChar(QChar::lowSurrogate(code)));
        } else {
            s.append(QChar(static_cast<char16_t>(code)));
        }
    }
    return s;
}

// The code that follows code, stepping over the surrogate block; none after the last code point.
std::optional<char32_t> nextCode(char32_t code)
{
    if (code >= LastCode)
        return std::nullopt;
    return code + 1 == FirstSurrogate ? PastSurrogates : code + 1;
}

}  // namespace

bool test_isNumeric(const QString& s)
{
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void incrementeStr(QString& s)
{
    std::vector<char32_t> codes = codePoints(s);
    if (codes.empty())
        return;

    bool carry = true;
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        std::optional<char32_t> code = carry ? nextCode(*it) : *it;
        if (!code)
            continue;  // the last code point has no next: it stays and passes the carry on
        carry = false;
        if (*code == U'[' || *code == U'{') {  // one past "Z" or "z": back to "A" or "a", carrying
            code = *code == U'[' ? U'A' : U'a';
            carry = true;
        }
        *it = *code;
    }
    if (carry)
        codes.insert(codes.begin(), codes.front());
    s = fromCodePoints(codes);
}

QString Incremente(const QString& s, bool second)
{
    if (!Globals.fl_deci)
        return nextMember(s);

    QString firstPart;
    QString secondPart;
    const qsizetype split = Globals.separ.isEmpty() ? -1 : s.lastIndexOf(Globals.separ);
    if (split >= 0) {
        firstPart = s.left(split);
        secondPart = s.mid(split + Globals.separ.size());
    }
    if (second)
        return firstPart + Globals.separ + nextMember(secondPart);
    return nextMember(firstPart) + Globals.separ + restartValue(secondPart);
}

void noteTypedNumber(const QString& typedNumber)
{
    Globals.fl_deci = false;
    Globals.separ.clear();
    for (qsizetype i = typedNumber.size() - 1; i >= 0; --i) {
        const QChar c = typedNumber.at(i);
        if (c == u'-' || c == u'.') {
            Globals.separ = c;
            Globals.fl_deci = true;
            return;
        }
    }
}

QString firstMember(const QString& number)
{
    const qsizetype split = Globals.separ.isEmpty() ? -1 : number.lastIndexOf(Globals.separ);
    return split >= 0 ? number.left(split) : number;
}
