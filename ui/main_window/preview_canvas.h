#pragma once

#include "ui/main_window/preview_shapes.h"

#include <QWidget>

#include <functional>

// The preview canvas (Canvas1): paints the stamp of the current settings and fields on every
// paint, and raises MouseDown for any press in it (the press is not followed further).
class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    using FieldsSource = std::function<StampFields()>;

    PreviewCanvas(FieldsSource fields, QWidget* parent);

signals:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FieldsSource m_fields;
};
