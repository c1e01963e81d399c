#pragma once

#include "engine/stamp_form.h"

struct MainWindowControls;

// The stamp form of the main window: what the stamping job reads and writes goes to the
// window's controls (the number and line fields, their sizes, "Page(s) :" and the page list,
// the result label and the preview) and to the list window's text area.
class MainWindowStampForm : public StampForm {
public:
    // The controls belong to the window, which outlives this form.
    explicit MainWindowStampForm(const MainWindowControls& controls);

    QString dataText(int index) const override;
    // Runs the number field's handler, so Label15 shows the new number.
    void setNumberText(const QString& text) override;
    QString sizeText(int index) const override;
    void selectSizeField(int index) override;
    bool onlyPagesTicked() const override;
    QString pageListText() const override;
    void setPageListText(const QString& text) override;
    void setResultText(const QString& text) override;
    void refreshPreview() override;
    void setListText(const QString& text) override;

private:
    const MainWindowControls& m_controls;
};
