#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes every URL that QDesktopServices::openUrl is asked to open for the given schemes while
// this object lives, so that no browser or mail program starts in a test.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")});
    ~UrlRecorder() override;

    const QList<QUrl>& opened() const { return m_opened; }

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
    QList<QUrl> m_opened;
};
