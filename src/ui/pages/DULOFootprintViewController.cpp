#include "ui/pages/DULOFootprintViewController.h"

#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/FootprintCanvas.h"
#include "ui/pages/FootprintPlanControls.h"
#include "ui/pages/NumericField.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// A label of text that came from a file or a person (a worksheet's name, a note): shown as the
// characters it is, never as markup.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *swatch(const QColor &colour, QWidget *parent)
{
    const int side = parent->fontMetrics().height() - 2;
    QPixmap pixmap(side * 2, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3));
    painter.drawLine(QPointF(1, side / 2.0), QPointF(side * 2 - 1, side / 2.0));
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

void clearLayout(QWidget *holder)
{
    QLayout *layout = holder->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            delete inner;
        delete item;
    }
}

// One figure the footprint gives a worksheet, as the page shows it beside the worksheet's own.
struct FigureRow
{
    const char *name; // the part of the labels' object names after "footprint."/"worksheet."
    const char *title;
    bool DULOFootprintDifferences::*differs;
};

const std::array<FigureRow, 7> kFigureRows = {{
    {"wallLength", QT_TRANSLATE_NOOP("DULOFootprintViewController", "Wall length"),
     &DULOFootprintDifferences::wallLength},
    {"outsideCornerLocations", QT_TRANSLATE_NOOP("DULOFootprintViewController", "Outside corners"),
     &DULOFootprintDifferences::outsideCornerLocations},
    {"insideCornerLocations", QT_TRANSLATE_NOOP("DULOFootprintViewController", "Inside corners"),
     &DULOFootprintDifferences::insideCornerLocations},
    {"angleLocations", QT_TRANSLATE_NOOP("DULOFootprintViewController", "45\u00b0 angles"),
     &DULOFootprintDifferences::angleLocations},
    {"tBlockLocations", QT_TRANSLATE_NOOP("DULOFootprintViewController", "T-intersections"),
     &DULOFootprintDifferences::tBlockLocations},
    {"linearFeetRadius", QT_TRANSLATE_NOOP("DULOFootprintViewController", "Radius block"),
     &DULOFootprintDifferences::linearFeetRadius},
    {"radius", QT_TRANSLATE_NOOP("DULOFootprintViewController", "Radius"),
     &DULOFootprintDifferences::radius},
}};

// The footprint's figure and the wall's, in the order of kFigureRows.
std::array<QString, 7> footprintTexts(const DULOFootprintWorksheetFigures &figures)
{
    return {NumericField::formatDecimal(figures.wallLength),
            NumericField::formatCount(figures.outsideCornerLocations),
            NumericField::formatCount(figures.insideCornerLocations),
            NumericField::formatCount(figures.angleLocations),
            NumericField::formatCount(figures.tBlockLocations),
            NumericField::formatDecimal(figures.linearFeetRadius),
            figures.radius ? NumericField::formatCount(*figures.radius) : QStringLiteral("\u2014")};
}

std::array<QString, 7> wallTexts(const DULOWall &wall)
{
    return {NumericField::formatDecimal(wall.wallLength),
            NumericField::formatCount(wall.outsideCornerLocations),
            NumericField::formatCount(wall.insideCornerLocations),
            NumericField::formatCount(wall.angleLocations),
            NumericField::formatCount(wall.tBlockLocations),
            NumericField::formatDecimal(wall.linearFeetRadius),
            NumericField::formatCount(wall.radius)};
}

QPushButton *commandButton(const QString &text, const char *name, const QString &tip,
                           QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    // Down to what its name needs in a narrow window; its ordinary width where there is room.
    QString shown = text;
    shown.remove(u'&');
    const int margins =
        2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
             button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    button->setMinimumWidth(std::min(button->sizeHint().width(),
                                     button->fontMetrics().horizontalAdvance(shown) + margins));
    button->setSizePolicy(QSizePolicy::Preferred, button->sizePolicy().verticalPolicy());
    return button;
}

} // namespace

DULOFootprintViewController::DULOFootprintViewController(ProjectDocument &document, int tab,
                                                         QWidget *parent)
    : WorksheetPage(document, tab, parent)
{
    buildControls();
}

DULOFootprintViewController::~DULOFootprintViewController() = default;

void DULOFootprintViewController::buildControls()
{
    auto *page = new QHBoxLayout(this);

    // The drawing, its tools above it and what it asks for below.
    auto *drawing = new QVBoxLayout;
    auto *tools = new QHBoxLayout;
    m_select = commandButton(tr("&Select"), "selectTool",
                             tr("Select walls and points, and drag them to move them"), this);
    m_draw = commandButton(tr("&Draw"), "drawTool",
                           tr("Draw walls by clicking their points or typing their lengths"), this);
    for (QPushButton *tool : {m_select, m_draw})
        tool->setCheckable(true);
    auto *fit = commandButton(tr("F&it"), "fitView", tr("Show the whole footprint"), this);
    m_split = commandButton(tr("S&plit"), "splitWall",
                            tr("Cut the wall at the selected point, or the selected segment in "
                               "two"),
                            this);
    m_delete = commandButton(tr("De&lete"), "deleteSelection",
                             tr("Take the selected walls or point out (Delete)"), this);
    m_flip =
        commandButton(tr("Flip &Outside"), "flipOutside",
                      tr("Put the outside of the selected open walls on their other side"), this);
    tools->addWidget(m_select);
    tools->addWidget(m_draw);
    tools->addSpacing(8);
    tools->addWidget(fit);
    tools->addSpacing(8);
    tools->addWidget(m_split);
    tools->addWidget(m_delete);
    tools->addWidget(m_flip);
    tools->addStretch(1);
    drawing->addLayout(tools);
    m_canvas = new FootprintCanvas(this);
    m_plan = new FootprintPlanControls(document(), *m_canvas, tab(), this);
    drawing->addWidget(m_plan);
    drawing->addWidget(m_canvas, 1);
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("footprintPrompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setWordWrap(true);
    drawing->addWidget(m_prompt);
    page->addLayout(drawing, 1);

    // Beside it: whose walls are whose, the figures and the notes.
    auto *sideView = new QScrollArea(this);
    sideView->setObjectName(QStringLiteral("footprintSideView"));
    sideView->setFrameShape(QFrame::NoFrame);
    sideView->setWidgetResizable(true);
    sideView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *side = new QWidget(sideView);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 4, 0);

    auto *assignRow = new QHBoxLayout;
    auto *assignLabel = new QLabel(tr("Assign &to:"), side);
    sideLayout->addWidget(assignLabel);
    m_assignTo = new QComboBox(side);
    m_assignTo->setObjectName(QStringLiteral("assignWorksheet"));
    m_assignTo->setToolTip(tr("The worksheet the selected walls are given to"));
    m_assignTo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_assignTo->setMinimumContentsLength(10);
    assignLabel->setBuddy(m_assignTo);
    m_assign = commandButton(tr("&Assign"), "assignWalls",
                             tr("Give the selected walls to the worksheet chosen"), side);
    assignRow->addWidget(m_assignTo, 1);
    assignRow->addWidget(m_assign);
    sideLayout->addLayout(assignRow);

    const auto heading = [side](const QString &text) {
        auto *label = new QLabel(text, side);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    sideLayout->addWidget(heading(tr("Worksheets")));
    m_legend = new QWidget(side);
    m_legend->setObjectName(QStringLiteral("footprintLegend"));
    auto *legendLayout = new QGridLayout(m_legend);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_legend);

    sideLayout->addWidget(heading(tr("Footprint and worksheet")));
    m_noFigures = new QLabel(tr("No walls are given to a worksheet yet."), side);
    m_noFigures->setObjectName(QStringLiteral("noFootprintFigures"));
    m_noFigures->setWordWrap(true);
    sideLayout->addWidget(m_noFigures);
    m_figures = new QWidget(side);
    m_figures->setObjectName(QStringLiteral("footprintFigures"));
    auto *figuresLayout = new QGridLayout(m_figures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->setHorizontalSpacing(10);
    sideLayout->addWidget(m_figures);

    m_fill = commandButton(tr("Fill Wo&rksheets from Footprint"), "fillFromFootprint",
                           tr("Set the length, corners, angles, T's and radius of every "
                              "worksheet with walls to what the footprint gives"),
                           side);
    sideLayout->addWidget(m_fill);

    sideLayout->addWidget(heading(tr("Notes")));
    m_notes = new QWidget(side);
    m_notes->setObjectName(QStringLiteral("footprintNotes"));
    auto *notesLayout = new QVBoxLayout(m_notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_notes);
    sideLayout->addStretch(1);
    sideView->setWidget(side);
    m_sideView = sideView;
    page->addWidget(sideView);

    connect(m_select, &QPushButton::clicked, this,
            [this] { m_canvas->setTool(FootprintCanvas::Tool::Select); });
    connect(m_draw, &QPushButton::clicked, this,
            [this] { m_canvas->setTool(FootprintCanvas::Tool::Draw); });
    connect(fit, &QPushButton::clicked, m_canvas, &FootprintCanvas::fit);
    connect(m_split, &QPushButton::clicked, m_canvas, &FootprintCanvas::splitSelection);
    connect(m_delete, &QPushButton::clicked, m_canvas, &FootprintCanvas::deleteSelection);
    connect(m_flip, &QPushButton::clicked, m_canvas, &FootprintCanvas::flipSelection);
    connect(m_assign, &QPushButton::clicked, this,
            [this] { m_canvas->assignSelection(m_assignTo->currentData().toInt()); });
    connect(m_fill, &QPushButton::clicked, this, &DULOFootprintViewController::fillWorksheets);
    connect(m_canvas, &FootprintCanvas::edited, this,
            &DULOFootprintViewController::footprintEdited);
    connect(m_plan, &FootprintPlanControls::footprintChanged, this, [this] {
        emit documentChanged();
        loadValues();
    });
    connect(m_canvas, &FootprintCanvas::selectionChanged, this,
            &DULOFootprintViewController::enableSelectionCommands);
    connect(m_canvas, &FootprintCanvas::promptChanged, this, [this] {
        m_prompt->setText(m_canvas->prompt());
        m_select->setChecked(m_canvas->tool() == FootprintCanvas::Tool::Select);
        m_draw->setChecked(m_canvas->tool() == FootprintCanvas::Tool::Draw);
    });
    m_prompt->setText(m_canvas->prompt());
    m_draw->setChecked(true);
    enableSelectionCommands();
}

std::int32_t DULOFootprintViewController::shownPosition() const
{
    const auto &worksheets = workbook().worksheets;
    const auto found = std::find(worksheets.begin(), worksheets.end(), worksheetHandle());
    return found == worksheets.end() ? 0 : static_cast<std::int32_t>(found - worksheets.begin());
}

void DULOFootprintViewController::showWorksheet(std::shared_ptr<DULOWorksheet> worksheet)
{
    WorksheetPage::showWorksheet(std::move(worksheet));
    m_canvas->setDrawWorksheet(shownPosition());
}

void DULOFootprintViewController::loadValues()
{
    const DULOFootprintFigures figures = document().footprintFigures();
    m_canvas->setDrawWorksheet(shownPosition());
    m_canvas->showFootprint(workbook().footprint, figures,
                            static_cast<std::int32_t>(workbook().worksheets.size()));
    if (m_shownWorkbook.lock() != document().workbookHandle()) {
        m_shownWorkbook = document().workbookHandle();
        m_canvas->fitWhenShown();
    }
    m_plan->refresh();
    fillAssignChoices();
    showLegend();
    showFigures(figures);
    showNotes(figures);
    enableSelectionCommands();
    m_prompt->setText(m_canvas->prompt());
}

void DULOFootprintViewController::setFilePanels(dulo::FilePanels *panels)
{
    m_plan->setFilePanels(panels);
}

void DULOFootprintViewController::footprintEdited(const DULOFootprint &edited,
                                                  const QString &stepName)
{
    DULOFootprint after = edited;
    m_plan->markNewPaths(workbook().footprint, after);
    document().setFootprint(after, stepName, tab());
    emit documentChanged();
    loadValues();
}

void DULOFootprintViewController::fillWorksheets()
{
    document().fillFromFootprint(tab());
    emit documentChanged();
    loadValues();
}

void DULOFootprintViewController::fitDrawing()
{
    m_canvas->fitWhenShown();
    // Again once a page shown just now has its size.
    QTimer::singleShot(0, m_canvas, &FootprintCanvas::fit);
}

void DULOFootprintViewController::fillAssignChoices()
{
    m_assignTo->clear();
    const auto &worksheets = workbook().worksheets;
    for (std::size_t i = 0; i < worksheets.size(); ++i)
        m_assignTo->addItem(QString::fromStdString(worksheets[i]->name), static_cast<int>(i));
    m_assignTo->addItem(tr("No worksheet"), DULOFootprintPoint::kUnassigned);
    // Walls go to the worksheet shown unless another is chosen.
    m_assignTo->setCurrentIndex(shownPosition());
}

void DULOFootprintViewController::showLegend()
{
    clearLayout(m_legend);
    auto *grid = static_cast<QGridLayout *>(m_legend->layout());
    const auto &worksheets = workbook().worksheets;
    int row = 0;
    for (std::size_t i = 0; i < worksheets.size(); ++i, ++row) {
        grid->addWidget(
            swatch(FootprintCanvas::worksheetColour(static_cast<std::int32_t>(i)), m_legend), row,
            0);
        QLabel *name = plainLabel(QString::fromStdString(worksheets[i]->name), m_legend);
        name->setWordWrap(true);
        name->setObjectName(QStringLiteral("legend.%1").arg(i));
        grid->addWidget(name, row, 1);
    }
    grid->addWidget(
        swatch(FootprintCanvas::worksheetColour(DULOFootprintPoint::kUnassigned), m_legend), row,
        0);
    grid->addWidget(new QLabel(tr("No worksheet"), m_legend), row, 1);
    grid->setColumnStretch(1, 1);
}

void DULOFootprintViewController::showFigures(const DULOFootprintFigures &figures)
{
    clearLayout(m_figures);
    auto *grid = static_cast<QGridLayout *>(m_figures->layout());
    const auto &worksheets = workbook().worksheets;
    int row = 0;
    bool any = false;
    for (const DULOFootprintWorksheetFigures &one : figures.worksheets) {
        if (one.worksheet < 0 || static_cast<std::size_t>(one.worksheet) >= worksheets.size())
            continue;
        any = true;
        const DULOWall &wall = worksheets[static_cast<std::size_t>(one.worksheet)]->wallData;
        const DULOFootprintDifferences differences = wall.getFootprintDifferences(one);
        auto *name = plainLabel(
            QString::fromStdString(worksheets[static_cast<std::size_t>(one.worksheet)]->name),
            m_figures);
        name->setWordWrap(true);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        name->setObjectName(QStringLiteral("figuresOf.%1").arg(one.worksheet));
        grid->addWidget(swatch(FootprintCanvas::worksheetColour(one.worksheet), m_figures), row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(new QLabel(tr("Footprint"), m_figures), row, 2, Qt::AlignRight);
        grid->addWidget(new QLabel(tr("Worksheet"), m_figures), row, 3, Qt::AlignRight);
        ++row;
        const std::array<QString, 7> drawn = footprintTexts(one);
        const std::array<QString, 7> held = wallTexts(wall);
        for (std::size_t i = 0; i < kFigureRows.size(); ++i, ++row) {
            const FigureRow &figure = kFigureRows[i];
            grid->addWidget(new QLabel(tr(figure.title), m_figures), row, 1);
            auto *fromFootprint = new QLabel(drawn[i], m_figures);
            fromFootprint->setObjectName(QStringLiteral("footprint.%1.%2")
                                             .arg(QLatin1String(figure.name))
                                             .arg(one.worksheet));
            auto *fromWorksheet = new QLabel(held[i], m_figures);
            fromWorksheet->setObjectName(QStringLiteral("worksheet.%1.%2")
                                             .arg(QLatin1String(figure.name))
                                             .arg(one.worksheet));
            if (differences.*figure.differs)
                NumericField::mark(
                    fromWorksheet,
                    tr("The worksheet holds %1; the footprint gives %2").arg(held[i], drawn[i]));
            if (!one.radius && figure.differs == &DULOFootprintDifferences::radius)
                fromFootprint->setToolTip(tr("No arc: the worksheet keeps its radius"));
            grid->addWidget(fromFootprint, row, 2, Qt::AlignRight);
            grid->addWidget(fromWorksheet, row, 3, Qt::AlignRight);
        }
        grid->setRowMinimumHeight(row++, fontMetrics().height() / 2);
    }
    grid->setColumnStretch(1, 1);
    m_noFigures->setVisible(!any);
    m_figures->setVisible(any);
    m_fill->setEnabled(any);
    fitSideView();
}

void DULOFootprintViewController::fitSideView()
{
    // As wide as the figures need, names wrapping, and never so wide that the drawing has no
    // room in a narrow window.
    QWidget *side = m_sideView->widget();
    side->layout()->activate();
    const int least = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40;
    const int needed =
        side->minimumSizeHint().width() + m_sideView->verticalScrollBar()->sizeHint().width();
    m_sideView->setFixedWidth(std::max(least, needed));
}

void DULOFootprintViewController::showNotes(const DULOFootprintFigures &figures)
{
    clearLayout(m_notes);
    auto *layout = static_cast<QVBoxLayout *>(m_notes->layout());
    if (figures.notes.empty()) {
        layout->addWidget(new QLabel(tr("Nothing to say: every vertex is counted."), m_notes));
        return;
    }
    // A drawing of thousands of short or skewed walls has a note for each: past the first ones
    // they go into one box of text that lays out only the lines in view, since a label apiece,
    // shown one by one, holds the window up for minutes.
    constexpr std::size_t kOwnLabels = 100;
    QStringList rest;
    for (std::size_t i = 0; i < figures.notes.size(); ++i) {
        const QString text = QString::fromStdString(figures.notes[i].text);
        if (i >= kOwnLabels) {
            rest.append(text);
            continue;
        }
        QLabel *label = plainLabel(text, m_notes);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!rest.isEmpty()) {
        auto *more = new QPlainTextEdit(m_notes);
        more->setObjectName(QStringLiteral("moreFootprintNotes"));
        more->setReadOnly(true);
        more->setPlainText(rest.join(u'\n'));
        more->setFixedHeight(fontMetrics().lineSpacing() * 12);
        layout->addWidget(more);
    }
}

void DULOFootprintViewController::enableSelectionCommands()
{
    const bool point = m_canvas->selectedPoint().has_value();
    const auto &segments = m_canvas->selectedSegments();
    const bool any = point || !segments.empty();
    m_delete->setEnabled(any);
    m_assign->setEnabled(any);
    m_split->setEnabled(point || segments.size() == 1);
    bool open = false;
    for (const std::int32_t path : m_canvas->selectedPaths()) {
        const auto &paths = m_canvas->footprint().paths;
        if (static_cast<std::size_t>(path) < paths.size() &&
            !paths[static_cast<std::size_t>(path)].closed)
            open = true;
    }
    m_flip->setEnabled(open);
}
