#pragma once

#include "engine/pdf/source/source_window.h"

#include <qpdf/InputSource.hh>

#include <memory>
#include <string>

class SourceFile;

// The source file as qpdf reads it: through the handle held open since before qpdf read it, the
// one the appended update copies the source's bytes from, never by opening the file a second
// time by its name (a file renamed over the source in between would give qpdf another file).
// Its reads go through a window of its own, which seeks before it reads, so that the other
// readers of the handle may move it in between.
class SourceInput : public InputSource {
public:
    explicit SourceInput(std::shared_ptr<SourceFile> source);

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_position; }
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override { m_position = 0; }
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char) override;

private:
    std::shared_ptr<SourceFile> m_source;
    SourceWindow m_window;
    std::string m_name;
    qpdf_offset_t m_position = 0;
};
