#pragma once

#include "engine/plain_stamp_form.h"
#include "support/fresh_globals.h"
#include "support/qt_printers.h"
#include "support/recording_user_services.h"
#include "support/sample_pdfs.h"

#include <QByteArray>
#include <QMap>
#include <QTemporaryDir>

// A test of the stamping job: the settings as the main window starts them (prefix "Piece "),
// a sources folder and a destination folder under a temporary folder, a plain stamp form,
// recording user services, and a check at the end that no source file changed.
class StampingFixture : public FreshGlobals {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a sample PDF named name into the sources folder (or into folder) and remembers
    // its bytes. Returns its path.
    QString addSource(const QString& name, const std::vector<SamplePage>& pages, const QString& folder = {});
    // Any file as a source (a text file, a damaged PDF), remembered like a PDF source.
    QString addSourceBytes(const QString& name, const QByteArray& bytes, const QString& folder = {});
    // Runs the job on the files as one drop.
    void run(const QStringList& files);
    // Stamps one source of these pages and returns the path of its copy (empty when the run
    // made no single copy).
    QString stampSample(const std::vector<SamplePage>& pages);
    // The path of name in the destination folder.
    QString copy(const QString& name) const;
    // The names of the files in the destination folder, sorted.
    QStringList destinationFiles() const;

    QTemporaryDir root;
    QString sourcesFolder;
    QString destFolder;
    PlainStampForm form;
    RecordingUserServices services;

private:
    QMap<QString, QByteArray> m_sourceHashes;
};

// A stamping test that reads the stamp off the rendered page: a red stamp (told apart from
// the page by its colour) with the number "12".
class RedStampFixture : public StampingFixture {
protected:
    void SetUp() override;
};
