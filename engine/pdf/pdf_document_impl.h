#pragma once

#include "engine/pdf/content/page_isolation.h"
#include "engine/pdf/drawing/content_stream_writer.h"
#include "engine/pdf/drawing/page_geometry.h"
#include "engine/pdf/drawing/stamp_part_store.h"
#include "engine/pdf/fonts/embedded_font.h"
#include "engine/pdf/pdf_document.h"
#include "engine/pdf/source/object_references.h"
#include "engine/pdf/source/source_file.h"
#include "engine/pdf/update/pdf_objects.h"
#include "engine/pdf/update/update_writer.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The state behind PdfDocument, shared by the files that implement its operations by concern:
// pdf_document.cpp (the document: import, annotations, writing) and pdf_page_editing.cpp (the
// open page: geometry, fonts, drawing).
struct PdfDocument::Impl {
    // Where the source and the open page stand. Failed means that the failure was reported
    // already, so the calls that depend on it fail without a further report.
    enum class Stage { None, Open, Failed };

    explicit Impl(PdfDocument& document);

    PdfDocument* owner;

    // The document: an empty PDF until the import makes the loaded source the document.
    std::unique_ptr<QPDF> pdf;  // null before CreateNewPDF and after CloseFile
    std::unique_ptr<PdfObjects> objects;    // makes and records the document's objects; holds the way of writing
    bool warned = false;                    // qpdf warned: the source is damaged or was repaired
    QString outputPath;
    std::map<int, QString> docInfo;  // by DocInfo code
    bool visibleCoords = false;
    std::int32_t importFlags = 0;
    bool imported = false;
    bool abandoned = false;              // an answer of -1, or a source changed under it, gave the document up
    std::unique_ptr<PageIsolation> isolation;  // made at the first isolation, after the import
    std::set<QPDFObjGen> isolatedPages;  // pages whose content was isolated (or could not be)

    // The source, from OpenImportFile to the import; its file, until the copy is written.
    std::unique_ptr<QPDF> source;
    std::shared_ptr<SourceFile> sourceFile;  // shared with qpdf's reading of it and the reference count
    // The count of the references in its bytes, read from OpenImportFile to the import.
    std::unique_ptr<ReferenceCount> referenceCount;
    Stage sourceStage = Stage::None;

    // Fonts: one per family, measured before the import and drawn after it; the current one.
    std::vector<std::unique_ptr<EmbeddedFont>> fonts;
    std::vector<QString> fontFamilies;
    int currentFont = -1;
    double fontSize = 0.0;
    PaintStyle style;

    // The open page.
    Stage pageStage = Stage::None;
    QPDFObjectHandle page;
    PageGeometry geometry;
    ContentStreamWriter content;             // the stamp drawn on it so far
    PdfPath path;                            // the path of MoveTo/LineTo, until StrokePath
    std::vector<QPDFObjectHandle> pageResourceKinds; // the page's resource dictionaries of each kind
                                                     // (/Font, /XObject...), its own or inherited
    std::set<std::string> pageStampNames;    // the resource names the stamp took on the page
    std::map<int, std::string> pageFontNames;// by font handle: the stamp's font resources
    std::map<std::string, std::string> pageFormNames;         // by shared part's key: its resource name
    std::map<std::string, QPDFObjectHandle> pageForms;        // by resource name: the shared parts drawn
    std::optional<StampPartStore::OpenPart> openPart;      // from beginSharedPart to endSharedPart

    // Stamp parts drawn once and stamp streams written once (see StampPartStore).
    StampPartStore sharedParts;

    // Drops the document, the source and every setting.
    void reset();

    // Hands a problem to Event_Error; false when the answer is -1 (the document is then given
    // up) or the document was given up before.
    bool report(int number, const QString& message, bool warning = false);
    // Runs step, then hands every warning that qpdf collected in from to Event_Error, or, when
    // step threw, the exception as an error whose message ends with those warnings. True when
    // step succeeded and no answer was -1. A warning about the document means damage that qpdf
    // repaired: from then on the copy is written whole; but when the source changed since it
    // was read, the document is given up with that one error.
    bool run(QPDF& from, const std::function<void()>& step);

    // How the copy is written: as an update appended to the source's unchanged bytes, or whole.
    // Decided at the import (see updateBaseOf), and switched to the whole rewrite when qpdf
    // warns about the document later; objects holds it.
    bool appendsUpdate() const { return objects && objects->updateBase(); }
    // Gives up the appended update: the copy is written whole.
    void writeWhole();

    // The preconditions of the operations. Each reports what is missing, except what was
    // given up or has failed and was reported already.
    bool hasDocument();
    bool hasOpenPage();
    EmbeddedFont* currentFontOrReport();

    // Isolates the page's content from what is appended after it, once per page (see
    // PageIsolation); returns the operators that must start the next appended stream (empty
    // when the page was isolated before), or nothing when the document was given up. Damage
    // met while reading the content is reported as qpdf reports it; content that cannot be
    // read whole is isolated as a form of what can be.
    std::optional<std::string> isolatePage(QPDFPageObjectHelper& page);
    // A resource name that the open page does not use yet, in any kind of its resources nor
    // for the stamp: stem followed by the lowest number that gives one.
    std::string newPageResourceName(const std::string& stem);
    // The resource name for a font handle in what is being drawn (the open page, or the shared
    // part being drawn), chosen the first time it is used there.
    std::string fontResourceName(int font);
    // Where the drawing calls write: the shared part begun, or else the open page.
    ContentStreamWriter& drawing();
    // Adds what was drawn on the open page to its content and its fonts to its resources.
    bool finishPage();
    // Finishes the fonts, sets the document information and writes the document.
    bool writeDocument();
};
