#include "control/text/CFontFaceCombo.h"

#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GlyphFont.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Per-item data stored in the box: the font kind is read back when drawing, the row height when
// the delegate is asked for a size.
constexpr int kFaceTypeRole = Qt::UserRole;
constexpr int kItemHeightRole = Qt::UserRole + 1;

// The vertical offset that centres text of this font in a row.
int centredTop(const QRect& rect, const QFontMetrics& fm) { return rect.top() + (rect.height() - fm.height()) / 2; }

void drawTextAt(QPainter& p, const QFont& font, const QColor& colour, int x, const QRect& row, const QString& text)
{
    const QFontMetrics fm(font);
    p.setFont(font);
    p.setPen(colour);
    // Drawing at a point places the baseline there, so the ascent is added to the top. In a row 16
    // high, a font 12 high starts 2 pixels down.
    p.drawText(QPoint(x, centredTop(row, fm) + fm.ascent()), text);
}

} // namespace

QFont FaceFontForCell(const std::string& face, int cellHeight)
{
    // The cell height stands in for the em size when no glyph font can be created.
    int em = cellHeight;
    vsys::FontRequest request;
    request.face = face;
    request.height = cellHeight;
    if (std::unique_ptr<vsys::GlyphFont> g = vsys::GlyphFont::create(request))
        em = g->pixelsPerEm();
    QFont f(QString::fromStdString(face));
    // Qt accepts only pixel sizes above zero, hence the lower limit of 1.
    f.setPixelSize(std::max(1, em));
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
}

QImage TrueTypeMarkerImage()
{
    QImage img(15, 12, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are edited directly below.
        QPainter p(&img);
        // Two overlapping T's, the back one grey.
        p.fillRect(1, 1, 8, 2, QColor(128, 128, 128));
        p.fillRect(4, 3, 2, 7, QColor(128, 128, 128));
        p.fillRect(5, 3, 9, 2, QColor(0, 0, 0));
        p.fillRect(8, 5, 2, 7, QColor(0, 0, 0));
    }
    // White is the mask colour.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The alpha byte is masked off, so only the colour decides; the cleared pixels let the
            // row's background or highlight show through.
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = qRgba(255, 255, 255, 0);
        }
    }
    return img;
}

// Qt's side of the owner draw: the list's delegate, and a filter that paints
// the closed box and widens the list as it drops.
class CFontFaceCombo::Hooks : public QStyledItemDelegate {
public:
    explicit Hooks(CFontFaceCombo& owner) : m_owner(owner) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        m_owner.DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0,
            (option.state & QStyle::State_HasFocus) != 0, false);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int h = index.data(kItemHeightRole).toInt();
        // An item is inserted before its height is stored, so a size request in between falls back
        // to the same font height plus 4.
        return QSize(m_owner.DropDownWidth(), h > 0 ? h : m_owner.m_nFontHeight + 4);
    }

    // The box and its dropped list, as they were when the hooks went on. The
    // filter compares pointers only: it also sees events while the box is
    // being destroyed, when none of its members may be called.
    void watch(QComboBox* box, QWidget* popup)
    {
        m_box = box;
        m_popup = popup;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_box && watched == m_box.data()) {
            paintClosedBox(*m_box);
            // Returning true keeps the box from painting itself over the custom drawing. The
            // popup's show event below is only observed and continues normally.
            return true;
        }
        if (event->type() == QEvent::Show && m_popup && watched == m_popup.data())
            m_owner.OnDropDown();
        return false;
    }

private:
    void paintClosedBox(QComboBox& box)
    {
        QPainter p(&box);
        QStyleOptionComboBox opt;
        opt.initFrom(&box);
        opt.editable = false;
        opt.frame = true;
        opt.subControls = QStyle::SC_All;
        if (box.view() && box.view()->isVisible())
            opt.state |= QStyle::State_On;
        box.style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, &box);
        const QRect edit = box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box);
        // Clipping to the edit field keeps a long name or sample from running over the arrow
        // button.
        p.setClipRect(edit);
        m_owner.DrawItem(p, edit, box.currentIndex(), box.hasFocus(), box.hasFocus(), true);
    }

    CFontFaceCombo& m_owner;
    // These become null by themselves when Qt destroys the widgets, which may happen before the
    // hooks go.
    QPointer<QComboBox> m_box;
    QPointer<QWidget> m_popup;
};

CFontFaceCombo::CFontFaceCombo() : m_crSample(QApplication::palette().color(QPalette::WindowText)) { }

CFontFaceCombo::~CFontFaceCombo()
{
    // The box can outlive this object, so it must let go of the filter and delegate here, while
    // the hooks still exist; members are destroyed only after this body. The delegate is reset
    // only if it is still ours.
    DeleteFaceFonts();
    if (m_box) {
        m_box->removeEventFilter(m_hooks.get());
        if (m_box->view()) {
            m_box->view()->window()->removeEventFilter(m_hooks.get());
            if (m_box->view()->itemDelegate() == m_hooks.get())
                m_box->view()->setItemDelegate(nullptr);
        }
    }
}

bool CFontFaceCombo::Attach(QComboBox* box)
{
    if (!box)
        return false;
    m_box = box;
    m_hooks = std::make_unique<Hooks>(*this);
    QWidget* popup = box->view()->window();
    // The hooks must know both widgets before the filters go on, since events are recognised by
    // comparing against them.
    m_hooks->watch(box, popup);
    box->setItemDelegate(m_hooks.get());
    box->installEventFilter(m_hooks.get());
    popup->installEventFilter(m_hooks.get());
    return true;
}

void CFontFaceCombo::SetFontHeight(int height, bool refill)
{
    // An unchanged height returns before the refill, even when one was asked for. Without a
    // refill, existing rows keep their old fonts and heights.
    if (height == m_nFontHeight)
        return;
    m_nFontHeight = height;
    if (refill)
        FillFontList();
}

void CFontFaceCombo::FillFontList()
{
    if (!m_box)
        return;
    m_markerImages = TrueTypeMarkerImage();
    m_box->clear();
    // The cached fonts were made for the previous height, so they go together with the old items.
    DeleteFaceFonts();
    for (const vsys::FaceInfo& f : vsys::enumerateFaces())
        AddFontProc(f.name, f.type);
    if (m_box->count() > 0)
        m_box->setCurrentIndex(0);
}

void CFontFaceCombo::AddFontProc(const std::string& face, int fontType)
{
    // Sorted as the list keeps its strings: after every entry that does not
    // compare greater, letter case ignored.
    const QString name = QString::fromStdString(face);
    int at = 0;
    // Equal names go after the ones already there: with "Arial" and "Courier" listed, "arial"
    // passes the first, stops at the second and lands at 1.
    while (at < m_box->count() && QString::compare(m_box->itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    m_box->insertItem(at, name);
    m_box->setItemData(at, fontType, kFaceTypeRole);
    CreateFaceFont(face);
    // Measured last, because measuring reads the face name back from the inserted item.
    m_box->setItemData(at, MeasureItem(at), kItemHeightRole);
}

void CFontFaceCombo::CreateFaceFont(const std::string& face)
{
    // No font is cached in this style; drawing then finds none and uses the box's own font.
    if (m_nStyle == STYLE_NAME)
        return;
    m_faceFonts[face] = FaceFontForCell(face, m_nFontHeight);
}

void CFontFaceCombo::DeleteFaceFonts() { m_faceFonts.clear(); }

std::string CFontFaceCombo::ItemFace(int index) const
{
    if (!m_box || index < 0 || index >= m_box->count())
        return {};
    return m_box->itemText(index).toStdString();
}

std::string CFontFaceCombo::SelectedFace() const { return m_box ? ItemFace(m_box->currentIndex()) : std::string(); }

int CFontFaceCombo::FaceType(int index) const
{
    if (!m_box || index < 0 || index >= m_box->count())
        return -1;
    return m_box->itemData(index, kFaceTypeRole).toInt();
}

int CFontFaceCombo::MeasureItem(int index)
{
    QFont measured = FaceFontForCell(ItemFace(index), m_nFontHeight);
    measured.setStyleStrategy(QFont::PreferAntialias);
    if (m_nStyle == STYLE_FACE || m_nStyle == STYLE_NAME || m_nStyle == STYLE_SAMPLE) {
        // These styles have no second column to align, so no widths are collected.
        m_nWidestName = 0;
        m_nWidestSample = 0;
    } else {
        const QFontMetrics gui(QApplication::font());
        const QFontMetrics face(measured);
        // The maxima grow item by item, so they cover the whole list only once filling has
        // finished.
        m_nWidestName = std::max(m_nWidestName, gui.horizontalAdvance(QString::fromStdString(ItemFace(index))));
        m_nWidestSample = std::max(m_nWidestSample, face.horizontalAdvance(QString::fromStdString(m_strSample)));
    }
    // The font's cell is the height it was made for.
    return m_nFontHeight + 4;
}

void CFontFaceCombo::DrawItem(QPainter& p, const QRect& rect, int index, bool selected, bool focused, bool editPart)
{
    QWidget* w = m_box;
    const QPalette pal = w ? w->palette() : QApplication::palette();
    auto focusRect = [&] {
        if (!focused || !w)
            return;
        QStyleOptionFocusRect o;
        o.initFrom(w);
        o.rect = rect;
        o.backgroundColor = pal.color(selected ? QPalette::Highlight : QPalette::Base);
        w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, w);
    };
    if (index < 0 || !m_box || index >= m_box->count()) {
        focusRect();
        return;
    }
    const QColor text = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor sample = selected ? text : m_crSample;
    p.fillRect(rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    focusRect();

    if (FaceType(index) & vsys::TRUETYPE_FONTTYPE)
        p.drawImage(QPoint(rect.left() + 5, rect.top() + 4), m_markerImages);

    const int left = rect.left() + 15;
    const std::string face = ItemFace(index);
    const QString name = QString::fromStdString(face);
    const QString sampleText = QString::fromStdString(m_strSample);
    const QFont current = w ? w->font() : QApplication::font();
    auto it = m_faceFonts.find(face);
    const QFont faceFont = it != m_faceFonts.end() ? it->second : current;

    switch (m_nStyle) {
    case STYLE_FACE: drawTextAt(p, faceFont, text, left + 10, rect, name); break;
    case STYLE_NAME: drawTextAt(p, current, text, left + 10, rect, name); break;
    case STYLE_NAME_SAMPLE: {
        drawTextAt(p, current, text, left + 10, rect, name);
        const int wName = editPart ? QFontMetrics(current).horizontalAdvance(name) : m_nWidestName;
        drawTextAt(p, faceFont, sample, left + wName + 20, rect, sampleText);
        break;
    }
    case STYLE_SAMPLE_NAME: {
        drawTextAt(p, faceFont, sample, left + 10, rect, sampleText);
        const int wSample = editPart ? QFontMetrics(faceFont).horizontalAdvance(sampleText) : m_nWidestSample;
        drawTextAt(p, current, text, left + wSample + 20, rect, name);
        break;
    }
    case STYLE_SAMPLE: drawTextAt(p, faceFont, sample, left + 10, rect, sampleText); break;
    default: break;
    }
}

int CFontFaceCombo::DropDownWidth() const
{
    const QStyle* style = m_box ? m_box->style() : QApplication::style();
    int width = style->pixelMetric(QStyle::PM_ScrollBarExtent) + 15;
    switch (m_nStyle) {
    case STYLE_FACE:
    case STYLE_NAME: width += m_nWidestName; break;
    case STYLE_NAME_SAMPLE:
    // The text of a row ends at 35 plus both widths, which the 15 above and 20 here cover. Widths
    // of 60 and 80 with a 16 pixel scroll bar give 191.
    case STYLE_SAMPLE_NAME: width += m_nWidestName + m_nWidestSample + 20; break;
    case STYLE_SAMPLE: width += m_nWidestSample; break;
    default: break;
    }
    return width;
}

void CFontFaceCombo::OnDropDown()
{
    if (!m_box || !m_box->view())
        return;
    const int width = DropDownWidth();
    m_box->view()->setMinimumWidth(width);
    QWidget* popup = m_box->view()->window();
    // If the view sat in the dialog's own window, resizing would change the dialog, so that case
    // is excluded. The popup is widened here but never narrowed.
    if (popup && popup != m_box->window() && popup->width() < width)
        popup->resize(width, popup->height());
}
