#pragma once

#include "engine/pdf/update/deflater.h"
#include "engine/pdf/update/update_base.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The document's one way to make indirect objects and to record which of the source's objects
// it changes, so that the copy can be written as an update appended to the source holding
// exactly those (see update_writer.h).
//
// While the document can be appended to, new objects take the numbers of a run that nothing in
// the source uses or refers to (see UpdateBase), the first up; numbering past the run (one
// number stays for the update's cross-reference stream) switches the copy to the whole
// rewrite, as the source may refer to the numbers after it. They are registered with
// QPDF::replaceObject: qpdf's own numbering (makeIndirectObject, newStream) first reads every
// object of the file, which costs as much time and memory as a copy. qpdf cannot hold a stream
// under a number of our choosing, so a new stream is its dictionary in qpdf and its data here
// until it is written; qpdf's content helpers do not work on it, hence addContent. rewriteWhole() turns those into qpdf streams when the document is
// to be written whole after all.
//
// It holds the way of writing: the update's base while the copy is an appended update, nothing
// once it is written whole. The document asks it.
class PdfObjects {
public:
    // For a document that is written whole.
    explicit PdfObjects(QPDF& pdf);
    // For a document appended to its source at base: objects from base.firstNumber up are new.
    PdfObjects(QPDF& pdf, const UpdateBase& base);
    PdfObjects(const PdfObjects&) = delete;
    PdfObjects& operator=(const PdfObjects&) = delete;

    QPDF& pdf() { return m_pdf; }
    // Where the appended update continues the source; nothing when the document is written whole.
    const std::optional<UpdateBase>& updateBase() const { return m_base; }

    // A new indirect object holding the direct object.
    QPDFObjectHandle add(const QPDFObjectHandle& direct);
    // A new stream with the entries of dictionary and data, compressed with /FlateDecode
    // unless it is so short that compressing gains nothing.
    QPDFObjectHandle addStream(const QPDFObjectHandle& dictionary, std::string_view data);
    // A new stream whose data the provider gives when the document is written.
    QPDFObjectHandle addStream(const QPDFObjectHandle& dictionary, std::shared_ptr<QPDFObjectHandle::StreamDataProvider> provider);
    // The decoded data of a stream that addStream made.
    std::string decodedData(QPDFObjectHandle stream);
    // Records that the object, one of the source's, was changed; direct and new objects need
    // no record.
    void changed(const QPDFObjectHandle& object);
    // Adds stream to the page's content, before or after what is there.
    void addContent(QPDFObjectHandle page, const QPDFObjectHandle& stream, bool first);
    // The document is to be written whole: the base is given up and the new streams become
    // qpdf streams.
    void rewriteWhole();
    // Takes the objects that qpdf made and numbered itself (above every number it holds, as
    // its appearance generator does) into the update, and numbers the layer's next objects
    // above them; switches to the whole rewrite when qpdf holds a number past the run, as it
    // may have numbered its objects past it. Call it after every qpdf call that can make
    // indirect objects.
    void adoptObjectsMadeByQpdf();

    // What an appended update writes: the changed objects of the source, the new objects'
    // numbers (firstNumber() up to nextNumber(), some perhaps unused) and, for a new stream,
    // its data as written (entries, the stream's dictionary, gains the filter of data
    // compressed now); nothing for an object that is not a new stream.
    const std::set<QPDFObjGen>& changedObjects() const { return m_changed; }
    int firstNumber() const { return m_base ? m_base->firstNumber : 0; }
    int nextNumber() const { return m_next; }
    std::optional<std::string> newStreamData(int number, QPDFObjectHandle& entries);
    Deflater& deflater() { return m_deflater; }

private:
    // Switches to the whole rewrite when the run has no number left for a new object.
    void keepInsideRun();
    std::string compressed(std::string_view data, QPDFObjectHandle& entries);

    QPDF& m_pdf;
    std::optional<UpdateBase> m_base;
    int m_next = 0;
    std::set<QPDFObjGen> m_changed;
    std::map<int, std::string> m_streamData;  // by number: the data of the new streams
    std::map<int, std::shared_ptr<QPDFObjectHandle::StreamDataProvider>> m_streamProviders;  // or what gives it
    Deflater m_deflater;
};
