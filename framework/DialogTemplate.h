#pragma once

#include "framework/Afx.h"

#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

// Control styles a template may ask for.
enum ControlStyle : unsigned {
    WS_TABSTOP = 1u << 0,
    WS_GROUP = 1u << 1,
    WS_DISABLED = 1u << 2,
    ES_NUMBER = 1u << 3,      // digits only
    ES_RIGHT = 1u << 4,       // text right-aligned
    ES_AUTOHSCROLL = 1u << 5, // scrolls horizontally
    WS_BORDER = 1u << 6,
    WS_EX_STATICEDGE = 1u << 7, // a thin sunken edge instead of a border
    SS_LEFTNOWORDWRAP = 1u << 8,
};

enum class ControlKind { PushButton, DefPushButton, Edit, Static, Picture, Custom };

// One control of a dialog template, placed in dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    QString text;
    QRect units; // x, y, width, height in dialog units; a picture's size comes from its bitmap
    unsigned style = 0;
    UINT bitmapId = 0;                             // pictures
    std::function<QWidget*(QWidget*)> create = {}; // custom controls
};

// A dialog or panel layout: caption, size in dialog units and its controls in tab order.
struct DialogTemplate {
    QString caption;
    int width = 0;
    int height = 0;
    std::vector<ControlTemplate> controls;
};

class DialogTemplates {
public:
    static DialogTemplates& Instance();
    void Add(UINT id, DialogTemplate dialog) { m_templates[id] = std::move(dialog); }
    const DialogTemplate* Find(UINT id) const;

private:
    std::map<UINT, DialogTemplate> m_templates;
};

// Creates the template's controls as children of `parent` (which gets the dialog font and
// the template's size), in template order, which is also the tab order. Returns them by id;
// controls with id -1 are created but not listed.
std::map<int, QWidget*> BuildControls(const DialogTemplate& dialog, QWidget* parent);

// The property in which a control keeps its text as the template wrote it; controls show it
// through ResourceTable::Translate.
inline constexpr const char* kSourceTextProperty = "velunSourceText";

// Shows the texts of the controls below `parent` (and of any widget that keeps a source text)
// in the current language again, fitting the static texts anew.
void RetranslateControls(QWidget* parent);

// Loads a bitmap resource by id as shown on screen; null image for an unknown id.
class QImage;
QImage LoadBitmapResource(UINT id);
