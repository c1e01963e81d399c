#pragma once

#include "engine/stamp_form.h"
#include "engine/stamp_vocabulary.h"

#include <array>

// A stamp form held in plain values, for running the stamping job without a window (the
// headless driver, the tests). It starts as the main window does: empty number and lines, the
// sizes 20 14 12 10 10 10 10, "Page(s) :" not ticked and "1" in the page list.
class PlainStampForm : public StampForm {
public:
    PlainStampForm();

    QString dataText(int index) const override;
    void setDataText(int index, const QString& text);
    void setNumberText(const QString& text) override { m_data[0] = text; }
    QString sizeText(int index) const override;
    void setSizeText(int index, const QString& text);
    void selectSizeField(int index) override;
    // The size field last selected by the job, -1 when none was.
    int selectedSizeField() const { return m_selectedSizeField; }

    bool onlyPagesTicked() const override { return m_onlyPages; }
    void setOnlyPagesTicked(bool ticked) { m_onlyPages = ticked; }
    QString pageListText() const override { return m_pageList; }
    void setPageListText(const QString& text) override { m_pageList = text; }

    void setResultText(const QString& text) override;
    QString resultText() const { return m_resultText; }
    // Whether the job has written its report into the result label.
    bool reported() const { return m_reported; }
    void refreshPreview() override {}
    void setListText(const QString& text) override { m_listText = text; }
    QString listText() const { return m_listText; }

private:
    static bool isField(int index) { return index >= 0 && index < FieldCount; }

    std::array<QString, FieldCount> m_data;
    std::array<QString, FieldCount> m_sizes;
    int m_selectedSizeField = -1;
    bool m_onlyPages = false;
    QString m_pageList = QStringLiteral("1");
    QString m_resultText;
    bool m_reported = false;
    QString m_listText;
};
