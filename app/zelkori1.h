// zelkori1.h - the main window TForm1 (unit Zelkori1) and the program globals it owns.
#pragma once

#include "field_details.h"
#include "zelkor.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace norvane {
class TMaskEdit;
class TFieldModelChoice;
} // namespace norvane

// The calculator window: date, model, year, position and elevation in; declination and six
// field components out.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);

    // Handlers, named after control and event.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void MaskEdit1Change(QObject* Sender);
    void Button1Click(QObject* Sender);
    void SeeMap1Click(QObject* Sender);
    void FieldDetails1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void About1Click(QObject* Sender);

    // Checks the date and position fields, leaves the unsigned latitude and longitude in the
    // globals and returns true; or moves the focus to the first bad field, shows
    // "Value or format invalid" and returns false.
    bool Controlls();
    // Normalises the program's short date format to a four-digit year, two-digit month and day.
    void ChgDateFmt();
    // Builds the model path from the program's directory, the model name and the year field, and
    // copies it (cut to 255 characters) into ModelArg and the date field's text into DateArg, for
    // the calculation and the map window alike. Returns the path as copied.
    std::string FillCallArgs();
    // Writes the successful record in FieldRes into the seven result labels.
    void ShowResult();

    // Controls, with the designer's names. The map window reads ComboBox1, MaskEdit1, MaskEdit2
    // and MaskEdit7.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    norvane::TMaskEdit* MaskEdit1 = nullptr; // model year
    norvane::TMaskEdit* MaskEdit2 = nullptr; // date
    norvane::TMaskEdit* MaskEdit3 = nullptr; // latitude degrees
    norvane::TMaskEdit* MaskEdit4 = nullptr; // latitude minutes
    norvane::TMaskEdit* MaskEdit5 = nullptr; // longitude degrees
    norvane::TMaskEdit* MaskEdit6 = nullptr; // longitude minutes
    norvane::TMaskEdit* MaskEdit7 = nullptr; // elevation
    QComboBox* ComboBox1 = nullptr;          // model name
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // N
    QRadioButton* RadioButton2 = nullptr; // S
    QRadioButton* RadioButton3 = nullptr; // E
    QRadioButton* RadioButton4 = nullptr; // W
    QPushButton* Button1 = nullptr;       // Go!
    QMenu* File1 = nullptr;
    QAction* SeeMap1 = nullptr;
    QAction* FieldDetails1 = nullptr; // enabled once a calculation has succeeded
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    // The last successful calculation of "Go!", shown by Field Details, and its window: modeless
    // beside this one, following each successful "Go!" while it is open.
    TCalculation LastCalculation;
    TFieldDetails* FieldDetails = nullptr;
    // The model Field Details, the map's lines and its charts take (field_model_choice.h); this
    // window's own records stay the library's.
    norvane::TFieldModelChoice* FieldModel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildLayout();
    void BuildMenu();
    void SetClientSize(int width, int height);
    // The fields a calculation reads, as they stand: the texts, the model and the hemispheres.
    QStringList FieldsState() const;
    // Tells Field Details whether it still shows what the fields hold.
    void FieldsEdited();

    QStringList CalculatedFields; // FieldsState() at the last successful "Go!"
    bool DetailsCurrent = false;  // Field Details shows LastCalculation
};

// The seven values of a successful record as the result labels show them, Variation first: the
// declination with " E" or " W", then the components BR, BTheta, BPhi, BX, BY and BZ.
std::array<QString, 7> ResultTexts(const TFieldResult& result, char decimalSeparator);

// Program globals of the unit Zelkori1: zero when the program starts.
extern TForm1* Form1;
extern std::uint16_t ModelYear;
extern Real48 Latitude;
extern Real48 Longitude;
extern TDateArg DateArg;
extern TModelArg ModelArg;
extern TFieldResult FieldRes;
