/*
 * Sets up each stamping test: fresh globals with the translated prefix, a sources folder and a
 * copies folder under a temporary root, and the destination setting pointed at the copies. Every
 * source written through addSource or addSourceBytes has its digest stored, and TearDown compares
 * each source with that digest, so a job that alters its input fails the test.
 */
#include "support/stamping_fixture.h"

#include "core/globals.h"
#include "core/translation.h"
#include "engine/stamping_job.h"
#include "support/file_digest.h"

#include <QDir>
#include <QFile>

void StampingFixture::SetUp()
{
    FreshGlobals::SetUp();
    Globals.prefixName = Translation::dc_Piece_spc();
    // A fatal assertion in SetUp ends the setup here, and GoogleTest then skips the test body.
    ASSERT_TRUE(root.isValid());
    sourcesFolder = root.filePath(QStringLiteral("sources"));
    destFolder = root.filePath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(sourcesFolder));
    ASSERT_TRUE(QDir().mkpath(destFolder));
    Globals.dest_folder = destFolder;
}

void StampingFixture::TearDown()
{
    // The source check runs before the base TearDown.
    for (auto source = m_sourceHashes.cbegin(); source != m_sourceHashes.cend(); ++source)
        EXPECT_EQ(fileDigest(source.key()), source.value()) << "source changed: " << source.key().toStdString();
    FreshGlobals::TearDown();
}

void RedStampFixture::SetUp()
{
    StampingFixture::SetUp();
    Globals.NBCouleur = 1;
    form.setNumberText(QStringLiteral("12"));
}

QString StampingFixture::addSource(const QString& name, const std::vector<SamplePage>& pages, const QString& folder)
{
    // The path is joined with "/" directly, for the same reason as in copy.
    const QString path = (folder.isEmpty() ? sourcesFolder : folder) + u'/' + name;
    writeSamplePdf(path, pages);
    m_sourceHashes.insert(path, fileDigest(path));
    return path;
}

QString StampingFixture::addSourceBytes(const QString& name, const QByteArray& bytes, const QString& folder)
{
    const QString path = (folder.isEmpty() ? sourcesFolder : folder) + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The digest is taken after closing, so the flushed bytes are what gets hashed.
    file.close();
    m_sourceHashes.insert(path, fileDigest(path));
    return path;
}

void StampingFixture::run(const QStringList& files)
{
    do_Number_pdf_file(files, form, services);
}

QString StampingFixture::stampSample(const std::vector<SamplePage>& pages)
{
    run({addSource(QStringLiteral("sample.pdf"), pages)});
    const QStringList copies = destinationFiles();
    EXPECT_EQ(copies.size(), 1);
    // Exactly one copy is expected; otherwise the failure is recorded and an empty path is
    // returned.
    return copies.size() == 1 ? copy(copies.first()) : QString();
}

QString StampingFixture::copy(const QString& name) const
{
    // Not QDir::filePath, which takes a name that starts with ":" for a resource path.
    return destFolder + u'/' + name;
}

QStringList StampingFixture::destinationFiles() const
{
    // Files only, sorted by name, so tests can compare them with a fixed list.
    return QDir(destFolder).entryList(QDir::Files, QDir::Name);
}
