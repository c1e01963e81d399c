#pragma once

#include "engine/user_services.h"

class QWidget;

// The caution dialog about an error or a warning of the PDF layer: message and explanation
// (the error number, ": " and the layer's text) under the caution icon, with "Continue" (the
// default), "Ignore warnings" (offered for warnings only) and Cancel (also the Escape key).
// Its own texts are fixed English; Cancel is Qt's standard button and carries Qt's caption, in
// the language of Qt's texts ("Annuler" in French). Returns the button pressed.
UserServices::PdfErrorAnswer askAboutPdfError(QWidget* parent, bool isWarning, const QString& message, const QString& explanation);
