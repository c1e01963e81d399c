/*
 * Registers itself as the URL handler for each given scheme while it lives, and records every URL
 * it is asked to open.
 */
#include "support/url_recorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(QStringList schemes)
    : m_schemes(std::move(schemes))
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::open(const QUrl& url)
{
    m_opened << url;
}
