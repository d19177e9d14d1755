#pragma once

#include "PageBuilder.h"

#include <QByteArray>
#include <QMainWindow>
#include <vector>

class DBPictureList;
class DocumentsPage;
class LinkLabel;
class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The main window: the horse register, the toolbar, the main menu and the
// pager of the profile and the eleven care record pages. Closing it ends the
// program.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // Runs UpdatePageState for the page now shown; the data module calls it
    // after every change of the current horse.
    void RefreshActivePageState();
    // Enables a care page's details exactly when its records are not empty.
    void UpdatePageState(int pageIndex);
    // Switches between the horse state and the no-horse state.
    void SetHorsePresent(bool present);
    // Enables the commands that work on the register exactly while a data
    // file is open, and says what to do when none is.
    void ShowDataState();

    bool NewHorsePending = false;

    // Shows the number of due and overdue items on the toolbar's "Due".
    void RefreshDueCount();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    QWidget* buildToolbar();
    QWidget* buildHorseColumn();
    QWidget* buildProfilePage();
    void buildCarePages();
    void buildDocumentsPage();
    void buildPageList();
    void wireCarePage(const CarePageSpec& decl, const BuiltPage& built);
    void wireSubList(const SubListSpec& decl, const SubListButtons& buttons);
    void wireSaveTracking();
    void enableSaveOnPendingChange(SaveTracker tracker);
    QPushButton* saveButton(int pageIndex) const;
    void buildMenu();

    void AdvTabWindowChanging(int pageIndex);
    // Goes to the no-horse state when the last horse has been deleted.
    void horsesChanged();
    void btn_newClick();
    void btn_save_horseClick();
    void Button1Click();
    void btn_exitClick();
    // Rows typed into and not yet written, in the shared queries and in the
    // windows open over this one.
    QList<RecordSet*> unsavedRecords() const;
    // After a pending edit was refused at closing: whether the user chooses
    // to close without the changes, which are then dropped.
    bool closeWithoutSaving(const QString& reason);
    void btn_horse_printClick(bool preview);
    void View1_horseClick();
    void Print1_horseClick();
    void HoofmarkHelp1Click();
    void About1Click();
    void Settings1Click();
    void Backup1Click();
    void RestoreBackup1Click();
    void Label26Click();
    void DBAdvEventGridClick();
    void btn_addressbookClick();
    void btn_todoClick();
    void btn_Day_LogClick();
    void oDoList1Click();
    void btn_edit_statusClick();
    void EditWormers1Click();
    void EditVaccinationType1Click();
    void EditDocumentKinds1Click();
    // "Attach..." on a care page: documents linked to the record shown.
    void attachDocumentClick(const CarePageSpec& decl);
    // Beside "Attach...": how many documents the record shown has.
    void showDocumentCount(int pageIndex);
    void Delete1Click();
    void Search1Click();
    void btn_dueClick();
    void ExportCsv1Click();
    // A due vaccination, shown on its horse's Vaccinations page.
    void showVaccination(qint64 horseId, qint64 vaccinationId);
    void Money1Click();
    void WeightChart1Click();
    // "Select.." on a care page: copies the picked contact into the record.
    void selectContactClick(const CarePageSpec& decl, const ContactColumns& picks);
    // Copies the contact the user picks, if any, into the current row of records.
    void selectContactInto(RecordSet& records, const ContactColumns& picks);
    // "Add Calendar" on a care page: one calendar entry per record.
    void addCalendarClick(const CarePageSpec& decl);

    // The New, Save, Delete, Print and Preview buttons of every care page.
    void careNewClick(const CarePageSpec& decl);
    void careSaveClick(const CarePageSpec& decl);
    void careDeleteClick(const CarePageSpec& decl);
    void carePrintClick(const CarePageSpec& decl, bool preview);
    // The New, Save and Delete buttons of the classes and the feed items.
    void subListNewClick(const SubListSpec& decl);
    void subListSaveClick(const SubListSpec& decl);
    void subListDeleteClick(const SubListSpec& decl);

    QTabWidget* AdvTabWindow;
    DBPictureList* DBHorseImageThumbs;
    QGroupBox* AdvGroupBoxInfo;
    QTabWidget* AdvHorseInfo;
    QLabel* DBAdvGDIPPicture1;
    QList<QWidget*> m_profileDetails;
    QLabel* lb_no_horses;
    QLabel* lb_no_horses_hint;
    QList<QWidget*> m_dataControls;
    QList<QAction*> m_dataActions;
    QAction* View1_horse;
    QAction* Print1_horse;
    QPushButton* btn_due;
    std::vector<BuiltPage> m_carePages;
    DocumentsPage* m_documentsPage;
    // The bytes of the picture file chosen last with Select Photo.
    QByteArray image_horse;
    bool m_horsePresent = false;
};
