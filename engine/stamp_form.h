#pragma once

#include <QString>

// What the stamping job reads from and writes back to the main window: the stamp's fields,
// the "Page(s) :" box and the page list, the result label, the preview and the list window's
// text. The other options ("All pages", "and incrementing", ...) the job reads from Globals,
// which the window keeps equal to its boxes. The main window implements it with its
// controls; tests and the driver with plain values. Every member only reads or writes its
// control: what follows from a value (the number's separator, say) is the job's business.
class StampForm {
public:
    virtual ~StampForm() = default;

    // DataTF(index): 0 the number field, 1..6 the stamp lines.
    virtual QString dataText(int index) const = 0;
    // Writes the proposed next number into the number field DataTF(0).
    virtual void setNumberText(const QString& text) = 0;
    // SizeTF(index): the font size of DataTF(index), as typed.
    virtual QString sizeText(int index) const = 0;
    // Focuses the size field SizeTF(index) and selects its text (start 0, length 256).
    virtual void selectSizeField(int index) = 0;

    virtual bool onlyPagesTicked() const = 0;  // CB_que_pages ("Page(s) :")
    virtual QString pageListText() const = 0;  // TextField1
    virtual void setPageListText(const QString& text) = 0;

    // The result label Label10 inside the preview.
    virtual void setResultText(const QString& text) = 0;
    // Redraws the preview Canvas1 with its background erased.
    virtual void refreshPreview() = 0;
    // The text area of the list window (Globals.mWindow_List).
    virtual void setListText(const QString& text) = 0;
};
