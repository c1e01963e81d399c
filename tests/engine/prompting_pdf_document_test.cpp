/*
 * Tests how PromptingPdfDocument turns the PDF library's error events into prompts through
 * RecordingUserServices and back into answers. Event_Error returns 0 to go on and -1 to stop. An
 * IgnoreWarnings answer sets a flag that answers later warnings without asking, while errors still
 * ask. The last test stamps two damaged files in one run and checks that the flag does not carry
 * over to the second file.
 */
#include "engine/prompting_pdf_document.h"

#include "core/globals.h"
#include "support/recording_user_services.h"
#include "support/stamping_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Answer = UserServices::PdfErrorAnswer;

constexpr int Warning = PdfDocument::WarningFlag;
constexpr int Error = 0x1000000;
const QString WarningText = QStringLiteral("A warning occurred while processing your PDF code.");
const QString ErrorText = QStringLiteral("An error occurred while processing your PDF code.");

// errorType goes to Event_Error, answer is what the recording services reply, and the other fields
// are the expected prompt kind, return value and IgnoreWarnings afterwards.
struct AnswerCase {
    int errorType;
    Answer answer;
    bool expectWarning;
    int expectedResult;
    bool expectIgnoring;
};

// Guards against a wrong answer to the library, a wrong dialog text, a warning taken for an
// error (only the warning flag counts) and "Ignore warnings" silencing errors.
TEST(PromptingPdfDocument, AnswersTheLibraryAsTheUserChose)
{
    // Warning | 1 shows that other bits beside the flag still make a warning; the last row shows
    // that answering IgnoreWarnings to an error goes on but leaves the flag unset.
    const AnswerCase cases[] = {
        {Warning, Answer::Continue, true, 0, false},
        {Warning, Answer::Cancel, true, -1, false},
        {Warning, Answer::IgnoreWarnings, true, 0, true},
        {Warning | 1, Answer::IgnoreWarnings, true, 0, true},
        {Error, Answer::Continue, false, 0, false},
        {Error, Answer::Cancel, false, -1, false},
        {0, Answer::IgnoreWarnings, false, 0, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.errorType);
        // Fresh services and a fresh document per case keep prompts and the flag from leaking
        // between rows.
        RecordingUserServices services;
        services.answer = [&](const RecordingUserServices::Prompt&) { return c.answer; };
        PromptingPdfDocument pdf(services);

        EXPECT_EQ(pdf.Event_Error(-7, QStringLiteral("bad thing"), c.errorType), c.expectedResult);

        ASSERT_EQ(services.prompts.size(), 1u);
        EXPECT_EQ(services.prompts[0].isWarning, c.expectWarning);
        EXPECT_EQ(services.prompts[0].message, c.expectWarning ? WarningText : ErrorText);
        // The explanation joins code and text as "code: text", so -7 and "bad thing" give "-7: bad
        // thing".
        EXPECT_EQ(services.prompts[0].explanation, QStringLiteral("-7: bad thing"));
        EXPECT_EQ(pdf.IgnoreWarnings, c.expectIgnoring);
    }
}

// Guards against ignored warnings still asking, and errors not asking once warnings are ignored.
TEST(PromptingPdfDocument, IgnoredWarningsAreAnsweredWithoutAskingButErrorsAreNot)
{
    RecordingUserServices services;
    PromptingPdfDocument pdf(services);
    pdf.IgnoreWarnings = true;

    EXPECT_EQ(pdf.Event_Error(3, QStringLiteral("w"), Warning), 0);
    EXPECT_TRUE(services.prompts.empty());
    // The answer is set only now, since the warning before it must not prompt at all.
    services.answer = [](const RecordingUserServices::Prompt&) { return Answer::Cancel; };
    EXPECT_EQ(pdf.Event_Error(4, QStringLiteral("e"), Error), -1);
    ASSERT_EQ(services.prompts.size(), 1u);
    EXPECT_FALSE(services.prompts[0].isWarning);
}

// A copy of a sample PDF whose cross-reference offset is wrong: it reads with warnings.
QByteArray damagedSample(const QString& scratch)
{
    writeSamplePdf(scratch, bodyPages(2));
    QFile file(scratch);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.lastIndexOf("startxref");
    // Everything from the last "startxref" to the end is replaced, so the reader finds a bad
    // offset.
    bytes.replace(at, bytes.size() - at, "startxref\n999999\n%%EOF\n");
    return bytes;
}

class IgnoreWarningsTest : public StampingFixture {};

// Guards against "Ignore warnings" outliving the file it was given for.
TEST_F(IgnoreWarningsTest, HoldsForOneFileOnly)
{
    const QByteArray damaged = damagedSample(root.filePath(QStringLiteral("scratch.pdf")));
    const QString first = addSourceBytes(QStringLiteral("first.pdf"), damaged);
    const QString second = addSourceBytes(QStringLiteral("second.pdf"), damaged);
    // Warnings get IgnoreWarnings and errors Continue, so each file is still stamped.
    services.answer = [](const RecordingUserServices::Prompt& prompt) {
        return prompt.isWarning ? Answer::IgnoreWarnings : Answer::Continue;
    };

    run({first, second});

    std::size_t warningPrompts = 0;
    for (const RecordingUserServices::Prompt& prompt : services.prompts)
        warningPrompts += prompt.isWarning ? 1 : 0;
    // One warning prompt per file; had the flag outlived the first file, the count would be 1.
    EXPECT_EQ(warningPrompts, 2u);
    EXPECT_EQ(destinationFiles(), QStringList({"Piece 1 - first.pdf", "Piece 2 - second.pdf"}));
}

}  // namespace
