#pragma once
// The owner-drawn list of installed font faces of the Create Text dialog:
// each face with the TrueType marker when it is one, its name and a sample
// drawn in the face itself; sorted, the first face selected. It attaches to
// the combo box the dialog template made, draws its items and its closed
// part, and widens the dropped list to hold names and samples.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QComboBox;
class QPainter;
class QRect;

class CFontFaceCombo {
public:
    // How an item is drawn.
    enum DisplayStyle {
        STYLE_FACE = 0,        // the name in its own face
        STYLE_NAME = 1,        // the name in the list's font (no face fonts)
        STYLE_NAME_SAMPLE = 2, // the name, then the sample in the face
        STYLE_SAMPLE_NAME = 3, // the sample in the face, then the name
        STYLE_SAMPLE = 4,      // the sample alone
    };

    CFontFaceCombo();
    ~CFontFaceCombo();
    CFontFaceCombo(const CFontFaceCombo&) = delete;
    CFontFaceCombo& operator=(const CFontFaceCombo&) = delete;

    // Takes over drawing and filling of the box; false for a null box.
    bool Attach(QComboBox* box);
    QComboBox* Box() const { return m_box; }

    // A new height for the face fonts and items; refills when asked.
    void SetFontHeight(int height, bool refill);
    void FillFontList();
    // The selected item's face name; empty when nothing is selected.
    std::string SelectedFace() const;
    // The item's font kind (TrueType bit 4), -1 outside the list.
    int FaceType(int index) const;

    // Owner-draw: the item's height (widening the widest name and sample in
    // styles 2 and 3), one item drawn into rect, and the dropped list's width.
    int MeasureItem(int index);
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool focused, bool editPart);
    void OnDropDown();
    int DropDownWidth() const;

    std::string m_strSample = "abcdeABCDE";
    QColor m_crSample;
    QImage m_markerImages;
    std::map<std::string, QFont> m_faceFonts;
    int m_nStyle = STYLE_NAME_SAMPLE;
    int m_nFontHeight = 16;
    int m_nWidestName = 0;
    int m_nWidestSample = 0;

private:
    class Hooks;
    void AddFontProc(const std::string& face, int fontType);
    void CreateFaceFont(const std::string& face);
    void DeleteFaceFonts();
    std::string ItemFace(int index) const;

    QPointer<QComboBox> m_box;
    std::unique_ptr<Hooks> m_hooks;
};

// A font of the face whose cell (ascent plus descent) is cellHeight pixels,
// weight 400.
QFont FaceFontForCell(const std::string& face, int cellHeight);

// The TrueType marker: 15 pixels wide, white as the mask colour (transparent).
QImage TrueTypeMarkerImage();
