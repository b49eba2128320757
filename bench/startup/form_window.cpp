// The yardstick for a form: a main window built by hand in plain Qt, with the same kinds and
// about the same number of controls as Dulo Estimator's first window (resources/ui/
// DULODocument.ui and DULOWallEntryViewController.ui): the four menus, the project fields, the
// worksheet row, ten tabs and, on the first one, six group boxes of labelled text fields, combo
// boxes, check boxes, arrow buttons and help buttons. Nothing in it is tuned for start-up.
#include "FirstWindowProbe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// One line of a group box: a caption, then a text field, a combo box (with its number of
// items) or a check box, a unit, arrow buttons and a help button.
struct Line
{
    // Figure is the kind that falls through to the last branch of groupBox(), which makes an empty
    // label in place of a control. Check leaves the caption column blank, since a check box
    // carries its own text.
    enum Kind { Field, Combo, Check, Figure };
    Kind kind;
    const char *caption;
    // The lists in firstPage() fill these members by position, so reordering them changes what
    // those lists mean. A null unit makes no label at all, rather than an empty one.
    const char *unit = nullptr;
    bool help = false;
    // Read only for Combo; with 0 the combo box stays empty.
    int items = 0;
    // Has no effect on a Check line. Being last, it needs help and items written out before it, as
    // in {Field, "Corner blocks:", "blocks", true, 0, true}.
    bool arrows = false;
};

// The button starts without a parent; it gets one when the caller puts it in the grid of a group
// box.
QToolButton *helpButton()
{
    auto *button = new QToolButton;
    button->setText(QStringLiteral("?"));
    button->setToolTip(QStringLiteral("What is this?"));
    return button;
}

// Each line becomes one grid row: caption in column 0, control in 1, unit in 2, help button in 3.
// "Block size:" with "concrete core" and 5 items thus gives a label, a combo box listing 1 to 5
// and a unit label, with column 3 left empty. The texts are copied into QStrings, so the list need
// only live for the call.
QGroupBox *groupBox(const char *title, std::initializer_list<Line> lines)
{
    auto *box = new QGroupBox(QString::fromUtf8(title));
    auto *grid = new QGridLayout(box);
    // Column 4 holds nothing and takes the spare width, which keeps the other columns packed to
    // the left.
    grid->setColumnStretch(4, 1);
    int row = 0;
    for (const Line &line : lines) {
        int column = 1;
        if (line.kind == Line::Check) {
            // The check box spans columns 1 and 2, so it starts level with the controls of the
            // other rows. A unit would then go to column 3, the help button's cell, so Check lines
            // are given none.
            grid->addWidget(new QCheckBox(QString::fromUtf8(line.caption)), row, 1, 1, 2);
            column = 3;
        } else {
            grid->addWidget(new QLabel(QString::fromUtf8(line.caption)), row, 0, Qt::AlignRight);
            QWidget *control = nullptr;
            if (line.kind == Line::Field) {
                auto *field = new QLineEdit;
                field->setMaximumWidth(90);
                field->setAlignment(Qt::AlignRight);
                control = field;
            } else if (line.kind == Line::Combo) {
                auto *combo = new QComboBox;
                for (int i = 0; i < line.items; ++i)
                    combo->addItem(QString::number(i + 1));
                control = combo;
            } else {
                control = new QLabel;
            }
            // A grid cell is given one widget, so the control and its two buttons are wrapped in a
            // row of their own. Its margins are zero to keep the control in line with those of
            // rows without arrows.
            if (line.arrows) {
                auto *pair = new QWidget;
                auto *layout = new QHBoxLayout(pair);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(control);
                for (Qt::ArrowType arrow : {Qt::DownArrow, Qt::UpArrow}) {
                    auto *button = new QToolButton;
                    button->setArrowType(arrow);
                    layout->addWidget(button);
                }
                control = pair;
            }
            // Aligning left keeps the control at its preferred width instead of stretching it over
            // the cell.
            grid->addWidget(control, row, 1, Qt::AlignLeft);
            column = 2;
        }
        if (line.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(line.unit)), row, column++);
        // The column is fixed, not counted on from the unit, so that help buttons line up in rows
        // with and without a unit.
        if (line.help)
            grid->addWidget(helpButton(), row, 3);
        ++row;
    }
    return box;
}

// Both columns are attached to the page's layout before they are filled, so each group box becomes
// a child of the page as it is added. The caller gets the scroll area, which owns the page.
QWidget *firstPage()
{
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch();

    left->addWidget(
        groupBox("Wall", {{Line::Combo, "Wall height:", nullptr, true, 16},
                          {Line::Figure, "Total height:"},
                          {Line::Check, "Add a course of half blocks (8\")", nullptr, true},
                          {Line::Check, "Add a course of cut blocks (8\")"},
                          {Line::Check, "Add 4\" extenders", nullptr, true},
                          {Line::Field, "Wall length:", "ft", true},
                          {Line::Combo, "Block size:", "concrete core", false, 5}}));
    left->addWidget(groupBox("Corners and intersections",
                             {{Line::Field, "Inside 90° corners:", "locations", true},
                              {Line::Field, "Outside 90° corners:", "locations"},
                              {Line::Field, "45° angles:", "locations", true},
                              {Line::Field, "T-intersections:", "locations", true}}));
    left->addWidget(groupBox(
        "Openings", {{Line::Field, "Openings:", "sq ft"}, {Line::Field, "Buck:", "ft", true}}));
    // Takes up the height left over, so the group boxes stay together at the top though the two
    // columns differ in height.
    left->addStretch();

    right->addWidget(groupBox("Special blocks", {{Line::Field, "Corbel block:", "ft", true},
                                                 {Line::Field, "Straight curb block:", "ft", true},
                                                 {Line::Field, "Corner curb blocks:", "locations"},
                                                 {Line::Field, "Tapered top block:", "ft", true},
                                                 {Line::Field, "Radius block:", "ft", true},
                                                 {Line::Combo, "Radius:", "ft", false, 96}}));
    right->addWidget(
        groupBox("Accessories", {{Line::Combo, "Stick layers:", nullptr, true, 11},
                                 {Line::Check, "Add a strip along the corbel"},
                                 {Line::Field, "Brick length:", "ft"},
                                 {Line::Field, "Brick height:", "ft"},
                                 {Line::Combo, "Ties per block:", nullptr, false, 5}}));
    right->addWidget(groupBox("Blocks added by hand",
                              {{Line::Field, "Straight blocks:", "blocks", true, 0, true},
                               {Line::Field, "Corner blocks:", "blocks", true, 0, true}}));
    right->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the viewport, which the stretches above rely on; scroll bars appear
    // once the page no longer fits.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

// The menu bar is created by the first menuBar() call and owns the menus. No action is connected
// to anything: they are here for the cost of making and showing them.
void addMenus(QMainWindow &window)
{
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    // A standard key stands for the platform's own binding, so the shortcut can differ between
    // desktops and is empty where the platform defines none.
    file->addAction(QStringLiteral("&New"))->setShortcut(QKeySequence::New);
    file->addAction(QStringLiteral("&Open..."))->setShortcut(QKeySequence::Open);
    file->addMenu(QStringLiteral("Open &Recent"))->addAction(QStringLiteral("&Clear Menu"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Save"))->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Save &As..."))->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("&Close"))->setShortcut(QKeySequence::Close);
    file->addAction(QStringLiteral("&Quit"))->setShortcut(QKeySequence::Quit);

    QMenu *edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence::Undo);
    edit->addAction(QStringLiteral("&Redo"))->setShortcut(QKeySequence::Redo);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Cu&t"))->setShortcut(QKeySequence::Cut);
    edit->addAction(QStringLiteral("&Copy"))->setShortcut(QKeySequence::Copy);
    edit->addAction(QStringLiteral("&Paste"))->setShortcut(QKeySequence::Paste);
    edit->addAction(QStringLiteral("&Delete"));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Select &All"))->setShortcut(QKeySequence::SelectAll);

    window.menuBar()
        ->addMenu(QStringLiteral("&Workbook"))
        ->addAction(QStringLiteral("Edit &Pricing..."));

    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Technical Bulletins"));
    help->addAction(QStringLiteral("&About"));
}

QWidget *projectRow()
{
    auto *row = new QWidget;
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *caption;
        const char *placeholder;
        // The cell of the label; its text field goes one column to the right. "C&lient:" at 0, 2
        // therefore has its field at 0, 3.
        int row, column;
    } fields[] = {{"&Project:", "Project name", 0, 0},
                  {"C&lient:", "Client name", 0, 2},
                  {"&Distributor:", "Distributor name", 1, 0},
                  {"&Version:", "Estimate version", 1, 2}};
    for (const auto &field : fields) {
        auto *edit = new QLineEdit;
        edit->setMinimumWidth(180);
        edit->setPlaceholderText(QString::fromUtf8(field.placeholder));
        auto *label = new QLabel(QString::fromUtf8(field.caption));
        // The ampersand in the caption works as a mnemonic only with a buddy set; without one the
        // label would show it as a plain character.
        label->setBuddy(edit);
        grid->addWidget(label, field.row, field.column, Qt::AlignRight);
        grid->addWidget(edit, field.row, field.column + 1);
    }
    auto *date = new QDateEdit(QDate::currentDate());
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
    auto *dateLabel = new QLabel(QStringLiteral("Da&te:"));
    dateLabel->setBuddy(date);
    // Columns 0 to 3 are taken by the two pairs of text fields, so the date follows in 4 and 5,
    // and the empty column 6 absorbs the spare width.
    grid->addWidget(dateLabel, 0, 4, Qt::AlignRight);
    grid->addWidget(date, 0, 5);
    grid->setColumnStretch(6, 1);
    return row;
}

// Returns a bare layout, unlike projectRow(): its widgets have no parent until main() adds it to
// the layout of the central widget.
QLayout *worksheetRow()
{
    auto *row = new QHBoxLayout;
    auto *worksheets = new QComboBox;
    worksheets->setMinimumWidth(220);
    worksheets->addItem(QStringLiteral("Worksheet 1"));
    auto *label = new QLabel(QStringLiteral("&Worksheet:"));
    label->setBuddy(worksheets);
    row->addWidget(label);
    row->addWidget(worksheets);
    for (const char *title : {"&Add…", "&Rename…", "Dele&te"})
        row->addWidget(new QPushButton(QString::fromUtf8(title)));
    // Pushes the notes button to the right-hand end, apart from the buttons that belong to the
    // worksheet box.
    row->addStretch();
    row->addWidget(new QPushButton(QStringLiteral("Project &Notes…")));
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FirstWindowProbe probe(application);
    QMainWindow window;
    addMenus(window);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(projectRow());
    layout->addLayout(worksheetRow());
    auto *tabs = new QTabWidget;
    // The first tab added becomes the current one, so this page is the one painted; the nine after
    // it are empty widgets that add only their tabs.
    tabs->addTab(firstPage(), QStringLiteral("Wall Entry"));
    for (const char *title : {"Openings", "Block Info", "Wall Info", "Workbook Summary", "Concrete",
                              "Rebar", "Tilt", "Man Hours", "Job Summary"})
        tabs->addTab(new QWidget, QString::fromUtf8(title));
    layout->addWidget(tabs);
    window.setCentralWidget(central);

    // The same size as in the empty and label windows, so that the programs paint equal areas.
    window.resize(1100, 780);
    window.show();
    // The probe's report runs from a zero timer, which needs this event loop; its exit(0) then
    // makes exec() return. The window, declared last, is destroyed before the probe and the
    // application.
    return application.exec();
}
