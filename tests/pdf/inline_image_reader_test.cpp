#include "engine/pdf/content/inline_image_reader.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <optional>
#include <string>
#include <vector>

namespace {

// The tokens of an image's dictionary, written with a space between tokens, as the content
// scan hands them to the reader: names without their "/", arrays and dictionaries with their
// depth, anything that is no name, integer or boolean as Other.
std::vector<InlineImageReader::Token> dictionaryTokens(const QByteArray& text, std::vector<QByteArray>& names)
{
    using Kind = InlineImageReader::Token::Kind;
    const QList<QByteArray> words = text.simplified().split(' ');
    names.assign(words.begin(), words.end());  // the names' text lives as long as the tokens
    std::vector<InlineImageReader::Token> tokens;
    int depth = 0;
    for (const QByteArray& word : names) {
        if (word.isEmpty())
            continue;
        InlineImageReader::Token token;
        bool integer = false;
        const qulonglong value = word.toULongLong(&integer);
        if (word == "[" || word == "<<") {
            token.kind = word == "[" ? Kind::OpenArray : Kind::Open;
            token.depth = depth++;
        } else if (word == "]" || word == ">>") {
            token.kind = Kind::Close;
            token.depth = --depth;
        } else {
            token.depth = depth;
            if (word.startsWith('/')) {
                token.kind = Kind::Name;
                token.name = std::string_view(word.constData() + 1, std::size_t(word.size() - 1));
                token.escaped = word.contains('#');
            } else if (word == "true" || word == "false") {
                token.kind = Kind::Boolean;
                token.boolean = word == "true";
            } else if (integer) {
                token.kind = Kind::Integer;
                token.integer = value;
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

// Where the reader finds an image's end: the content that goes on after it (nothing when the
// data runs to the end of what it was given), whether the content may end there, and whether
// the image was read as readers read it.
struct ImageEnd {
    std::optional<std::string> rest;
    bool mayEndHere = false;
    bool certain = true;
};

ImageEnd readImage(const QByteArray& dictionary, const std::string& data)
{
    InlineImageReader reader;
    reader.begin();
    std::vector<QByteArray> names;
    for (const InlineImageReader::Token& token : dictionaryTokens(dictionary, names))
        reader.take(token);
    reader.startData();
    ImageEnd end;
    for (std::size_t at = 0; at < data.size() && !end.rest; ++at) {
        switch (reader.next(static_cast<unsigned char>(data[at]))) {
        case InlineImageReader::Step::Inside: break;
        case InlineImageReader::Step::Ended: end.rest = data.substr(at + 1); break;
        case InlineImageReader::Step::EndedBefore: end.rest = data.substr(at); break;
        }
    }
    end.mayEndHere = !end.rest && reader.mayEndHere();
    end.certain = reader.certain();
    return end;
}

struct ImageRow {
    std::string name;
    QByteArray dictionary;  // between BI and ID
    std::string data;       // after ID, from the byte that readers skip
    ImageEnd expected;
};

void PrintTo(const ImageRow& row, std::ostream* out)
{
    *out << row.name;
}

class InlineImageReaderTest : public ::testing::TestWithParam<ImageRow> {};

} // namespace

// Guards against an inline image whose end the reader finds elsewhere than Poppler and MuPDF
// do while saying it is certain: the content scan would then count operators that readers take
// for image data, or miss ones they draw. Each row's end is where both readers go on (tried
// with pdftotext and mutool on a page with that content); where they part, or where a reader
// that stops reading the data early would find another end, the row is uncertain.
TEST_P(InlineImageReaderTest, EndIsWhereReadersFindIt)
{
    const ImageRow& row = GetParam();
    const ImageEnd end = readImage(row.dictionary, row.data);
    EXPECT_EQ(end.rest, row.expected.rest);
    EXPECT_EQ(end.mayEndHere, row.expected.mayEndHere);
    EXPECT_EQ(end.certain, row.expected.certain);
}

namespace {

const std::string gray2 = "/W 2 /H 1 /CS /G /BPC 8";
const std::string nul(1, '\0');

// clang-format off
const ImageRow imageRows[] {
    // The data's length known from the dictionary: EI after white space ends it.
    {"CountedThenEI", "/W 2 /H 1 /CS /G /BPC 8", "\nab EI Q", {"Q"}},
    {"FullKeyNames", "/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "\nab EI Q", {"Q"}},
    {"CountedDataHoldingEIGluedToALetter", "/W 8 /H 1 /CS /G /BPC 8", "\nabEIxcde EI Q", {"Q"}},
    {"RowsPaddedToAByte", "/W 3 /H 2 /CS /RGB /BPC 4", "\nEIxEIyEIzw EI Q", {"Q"}},
    {"SixteenBits", "/W 1 /H 1 /CS /G /BPC 16", "\nab EI Q", {"Q"}},
    {"CmykTwoBits", "/W 3 /H 1 /CS /CMYK /BPC 2", "\nabc EI Q", {"Q"}},
    {"ImageMask", "/IM true /W 16 /H 2", "\nabcd EI Q", {"Q"}},
    {"ImageMaskFullNames", "/ImageMask true /Width 16 /Height 2 /BitsPerComponent 1", "\nabcd EI Q", {"Q"}},
    {"ImageMaskNot", "/IM false /W 2 /H 1 /CS /G /BPC 8", "\nab EI Q", {"Q"}},
    {"IndexedColours", "/W 2 /H 1 /CS [ /I /RGB 1 <00ff> ] /BPC 8", "\nab EI Q", {"Q"}},
    {"CalRgbWithItsDictionary", "/W 1 /H 1 /CS [ /CalRGB << /WhitePoint [ 1 1 1 ] >> ] /BPC 8", "\nabc EI Q", {"Q"}},
    {"OtherKeysPassedOver", "/W 2 /H 1 /CS /G /BPC 8 /DP << /Predictor 1 >> /D [ 1 0 ] /I true", "\nab EI Q", {"Q"}},
    {"LengthWithoutFilterPassedOver", "/W 2 /H 1 /CS /G /BPC 8 /L 40", "\nab EI Q", {"Q"}},
    {"EmptyFilterArray", "/W 2 /H 1 /CS /G /BPC 8 /F [ ]", "\nab EI Q", {"Q"}},
    {"KeyGivenTwiceLastCounts", "/W 7 /W 2 /H 1 /CS /G /BPC 8", "\nab EI Q EI x", {"Q EI x"}},
    {"CarriageReturnSkipped", gray2.c_str(), "\rab EI Q", {"Q"}},
    {"NulsAroundEI", gray2.c_str(), "\nab" + nul + "EI" + nul + "Q", {"Q"}},
    {"LineEndsBeforeEI", gray2.c_str(), "\nab\r\n\r\nEI\nQ", {"Q"}},

    // After ID, a carriage return and a line feed: MuPDF skips both, Poppler reads the line feed
    // as data.
    {"CarriageReturnLineFeed", gray2.c_str(), "\r\nab EI Q", {"Q", false, false}},

    // The content ends in the image: at its EI, or in its data.
    {"EIEndsTheContent", gray2.c_str(), "\nab EI", {std::nullopt, true}},
    {"DataEndsTheContent", gray2.c_str(), "\nab", {std::nullopt, false}},
    {"EAloneEndsTheContent", gray2.c_str(), "\nab E", {std::nullopt, false}},
    {"DataShortOfItsLength", "/W 8 /H 1 /CS /G /BPC 8", "\nab EI", {std::nullopt, false}},

    // EI after the data followed by other than white space: Poppler goes on after "EI", MuPDF
    // after "EI" with a delimiter, or looks further for one.
    {"EIGluedToALetter", gray2.c_str(), "\nab EIx 0 0 m EI Q", {"x 0 0 m EI Q", false, false}},
    {"EIGluedToAString", gray2.c_str(), "\nab EI<41> Tj", {"<41> Tj", false, false}},
    {"EIGluedToAName", gray2.c_str(), "\nab EI/F1 9 Tf", {"/F1 9 Tf", false, false}},
    {"DataLongerThanItsLength", gray2.c_str(), "\nabc EI Q", {"Q", false, false}},

    // Data holding "EI" and white space or a delimiter: read whole by readers that decode the
    // image, but a reader that stops early (Poppler on a hidden layer) ends it there.
    {"CountedDataHoldingEI", "/W 8 /H 1 /CS /G /BPC 8", "\nab\nEI\ncd EI Q", {"Q", false, false}},
    {"CountedDataHoldingEIThenHexString", "/W 8 /H 1 /CS /G /BPC 8", "\nab EI<cd EI Q", {"Q", false, false}},
    {"CountedDataHoldingEIThenParenthesis", "/W 8 /H 1 /CS /G /BPC 8", "\nab EI(cd EI Q", {"Q"}},
    {"CountedDataEndingInEI", gray2.c_str(), "\nEI EI Q", {"Q", false, false}},

    // Filtered data: ASCIIHex to its ">", ASCII85 to its "~>", another filter to its /L.
    {"AsciiHex", "/W 2 /H 1 /CS /G /BPC 8 /F /AHx", "\n00 ff> EI Q", {"Q"}},
    {"AsciiHexFullName", "/W 2 /H 1 /CS /G /BPC 8 /Filter /ASCIIHexDecode", "\n00ff>\nEI\nQ", {"Q"}},
    {"AsciiHexFirstOfFilters", "/W 2 /H 1 /CS /G /BPC 8 /F [ /AHx /Fl ]", "\n789c> EI Q", {"Q"}},
    {"AsciiHexWithoutItsEnd", "/W 2 /H 1 /CS /G /BPC 8 /F /AHx", "\n00ffEI Q", {"Q", false, false}},
    {"Ascii85", "/W 2 /H 1 /CS /G /BPC 8 /F /A85", "\n!<E3~> EI Q", {"Q"}},
    {"Ascii85HoldingEI", "/W 4 /H 2 /CS /G /BPC 8 /F /A85", "\nEI !!~> EI Q", {"Q", false, false}},
    {"Ascii85TildeAlone", "/W 2 /H 1 /CS /G /BPC 8 /F /A85", "\n!<~x EI Q", {"Q", false, false}},
    {"FlateWithL", "/W 2 /H 1 /CS /G /BPC 8 /F /Fl /L 5", "\nxy\nzw EI Q", {"Q"}},
    {"FlateWithLength", "/W 2 /H 1 /CS /G /BPC 8 /Filter /FlateDecode /Length 5", "\nxy\nzw EI Q", {"Q"}},
    {"FlateWithLHoldingEI", "/W 2 /H 1 /CS /G /BPC 8 /F /Fl /L 5", "\nxEI\nz EI Q", {"Q", false, false}},

    // The length unknown: found as MuPDF finds it, the first EI followed by white space or a
    // delimiter, and uncertain.
    {"FlateWithoutLength", "/W 2 /H 1 /CS /G /BPC 8 /F /Fl", "\nxyEI Q", {"Q", false, false}},
    {"ColourSpaceOfTheResources", "/W 2 /H 1 /CS /CS0 /BPC 8", "\nabEI Q", {"Q", false, false}},
    {"ImageMaskOfEightBits", "/IM true /W 16 /H 1 /BPC 8", "\nab EI Q", {"Q", false, false}},
    {"SidesBeyondTrust", "/W 20000000 /H 1 /CS /G /BPC 8", "\nab EI Q", {"Q", false, false}},
    {"WidthNotAnInteger", "/W 2.0 /H 1 /CS /G /BPC 8", "\nab EI Q", {"Q", false, false}},
    {"WidthMissing", "/H 1 /CS /G /BPC 8", "\nab EI Q", {"Q", false, false}},
    {"EmptyDictionary", "", "\nab EI Q", {"Q", false, false}},
    {"KeyWithoutValue", "/W 2 /H 1 /CS /G /BPC", "\nab EI Q", {"Q", false, false}},
    {"KeyNotAName", "2 /W 2 /H 1 /CS /G /BPC 8", "\nab EI Q", {"Q", false, false}},
    {"KeyWithEscapes", "/W#69dth 2 /H 1 /CS /G /BPC 8", "\nab EI Q", {"Q", false, false}},
    {"SearchPassesEIGluedToALetter", "/W 2 /H 1 /CS /CS0 /BPC 8", "\nabEIQ EI\nQ", {"Q", false, false}},
    {"SearchEndsAtEIWithADelimiter", "/W 2 /H 1 /CS /CS0 /BPC 8", "\nabEI/F1 9 Tf", {"/F1 9 Tf", false, false}},

    // A key given in full and abbreviated: Poppler and MuPDF take the full key's value whatever
    // the order (Poppler's lookup of "Width" before "W", MuPDF's pdf_dict_geta), pdf.js the
    // abbreviation's for some keys: uncertain, and followed as MuPDF reads it.
    {"FullKeyThenAbbreviation", "/Width 7 /W 2 /H 1 /CS /G /BPC 8", "\nab EI Q EI x", {"x", false, false}},
    {"AbbreviationThenFullKey", "/W 7 /Width 2 /H 1 /CS /G /BPC 8", "\nab EI Q EI x", {"Q EI x", false, false}},
    // Uncertain, the scan goes on after the first "EI" that white space follows.
    {"FullBitsThenAbbreviation", "/BitsPerComponent 16 /BPC 8 /W 2 /H 1 /CS /G", "\nab EI Q EI x", {"Q EI x", false, false}},
};
// clang-format on

} // namespace

INSTANTIATE_TEST_SUITE_P(Table, InlineImageReaderTest, ::testing::ValuesIn(imageRows), RowName());
