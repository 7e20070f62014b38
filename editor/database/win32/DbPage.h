// The frame every page of the database window shares. A page is a bound
// dialog over a working copy of one project table: its record list shows the
// copy, the edit record is the list's current record as the controls show
// it, and every change of a control is written into the edit record and from
// there into the copy at once. "新規", "クリア" and "データ数" size the copy;
// the record list's cut, copy, paste, append and clear commands act on it.
// Nothing reaches the project table before Commit (the sheet's apply).
//
// A page of a table derives from cDbTablePage<T>; its constructor binds its
// own controls to m_Edit's fields (after the frame's), a page with a file
// calls BindFile. Window thread only.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "editor/database/DatabaseSheetIds.h"
#include "editor/database/DbLists.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/framework/win32/SheetPage.h"

class cDatabaseSheet;

// The browse of a page's file: the folder it starts in, its title, its
// filter (description and pattern) and default extension.
struct cDbBrowse {
    const char* m_lpFolder;
    const char* m_lpTitle;
    const char* m_lpFilterName;
    const char* m_lpFilterPattern;
    const char* m_lpExt;
};

class cDbPage : public cSheetPage {
public:
    cDbPage(WORD wResID, cDatabaseSheet* lpSheet, int32_t nFirst, int32_t nMaxCount);

    // The working copy into the project table, when the page's window was
    // ever made (a page never shown keeps the table as it is).
    virtual void Commit() = 0;
    // The current record of the working copy (the first shown one without a
    // current row) into the edit record; the controls are not redrawn.
    virtual void LoadSelected() = 0;
    // The record list.
    virtual cListCtrlBase* RecordList() = 0;
    // The number of records shown (table count minus the first shown index).
    virtual int32_t ShownCount() = 0;

    cDatabaseSheet* Sheet() const { return m_lpDbSheet; }
    int32_t FirstShown() const { return m_nFirst; }
    int32_t MaxCount() const { return m_nMaxCount; }
    bool WindowMade() const { return m_bWindowMade; }

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // What follows every command once the page is initialised, before a
    // changed control is stored: the same-as-file-name rule here; the
    // animation pages their graphic rule.
    virtual void FollowCommand();
    // After the store (the animation pages rebuild their preview).
    virtual void AfterCommand() {}
    // The edit record into the current record of the working copy.
    virtual void StoreEdit() = 0;
    // The page shown: its current record loaded, OnActivated, the sheet told.
    void OnSetActive() override;
    // The page became current, after LoadSelected.
    virtual void OnActivated() {}
    // A right click selected the row under the pointer of lpList, before
    // its popup menu opens: the other controls show the edit record.
    virtual void OnRowPicked(cListCtrlBase* lpList) { ShowDataExcept(lpList->m_wID); }

    // The path edit wPathID with its "参照" button wBrowseID and
    // "ファイル名と同じ" (the name follows the path edit).
    void BindFile(WORD wPathID, WORD wBrowseID, cString* lpPath, int32_t* lpSameAsFileName,
                  const cDbBrowse* lpBrowse);
    // A further "参照" writing into wPathID.
    void BindBrowse(WORD wBrowseID, WORD wPathID, const cDbBrowse* lpBrowse);
    // The browse: the chosen file's path relative to the working folder
    // into the path edit. False when cancelled or the file is not under
    // the working folder.
    bool Browse(WORD wPathID, const cDbBrowse* lpBrowse);
    // "ファイル名と同じ": while ticked the name edit is greyed and takes the
    // path's file name (a path without an extension leaves it).
    void SameAsFileName();
    // "データ数".
    void AskCount();
    virtual int32_t SetShownCount(int32_t n) = 0;

    // A bound control changed: every control ReadsBack allows into the edit
    // record, the edit record into the working copy (not while the page
    // shows values: those are no edits).
    void OnCtrlChanged(WORD wID) override;
    // Whether a change reads the control back into the edit record: every
    // control but the lists; a page keeps a field its control cannot show.
    virtual bool ReadsBack(const cCtrlBase* lpCtrl) { return lpCtrl->m_nType != kCtrlList; }

    // The command is a bound control's notice of the focus passing over it
    // or of its drop-down opening or closing: no input of the author's.
    bool FocusOnly(WPARAM wParam, LPARAM lParam) const;

    cDatabaseSheet* m_lpDbSheet;
    int32_t m_nFirst;
    int32_t m_nMaxCount;
    bool m_bWindowMade = false;
    WORD m_wPathID = 0;   // the path edit the name follows; 0 none
};

template <class T>
class cDbTablePage : public cDbPage {
public:
    // The page over lpTable (given at least nMinRecords default records at
    // once), its list wListID showing records from nFirst, at most
    // nMaxCount of them.
    cDbTablePage(WORD wResID, cDatabaseSheet* lpSheet, cCheckedVector<T>* lpTable, WORD wListID, int32_t nFirst,
                 int32_t nMinRecords, int32_t nMaxCount)
        : cDbPage(wResID, lpSheet, nFirst, nMaxCount), m_lpTable(lpTable)
    {
        while (m_lpTable->Count() < nMinRecords)
            m_lpTable->push_back(T());
        m_Work = *m_lpTable;
        cListParam<T> p;
        SetDbTableListParam(p, wListID, m_lpTable, &m_Work, &m_Edit, nFirst, nMaxCount);
        m_lpListItem = &this->template BindItem<cListItem<T>>();
        m_lpListItem->m_Param = p;
        m_lpList = &m_lpListItem->m_Ctrl;
        BindText(IDC_DB_NAME, &m_Edit.m_strName, 12, 1);
        Handle(wListID, LBN_SELCHANGE, [this] {
            m_lpList->ReadSel();
            ShowDataExcept(m_lpList->m_wID);
        });
        Handle(IDC_DB_NEW, BN_CLICKED, [this] {
            if (m_lpList->Append())
                ShowDataExcept(m_lpList->m_wID);
        });
        Handle(IDC_DB_CLEAR, BN_CLICKED, [this] {
            if (m_lpList->Clear())
                ShowDataExcept(m_lpList->m_wID);
        });
        OnClick(IDC_DB_COUNT, [this] { AskCount(); });
    }

    void Commit() override
    {
        if (m_bWindowMade)
            m_lpList->CtrlToData();
    }
    void LoadSelected() override
    {
        const int32_t i = m_lpList->GetCurIndex();
        if (m_Work.InRange(i))
            m_Edit = m_Work.At(i);
        else if (m_Work.InRange(m_nFirst))
            m_Edit = m_Work.At(m_nFirst);
    }
    cListCtrlBase* RecordList() override { return m_lpList; }
    int32_t ShownCount() override { return m_Work.Count() - m_nFirst; }

    cCheckedVector<T>* m_lpTable;   // the project table
    cCheckedVector<T> m_Work;       // its working copy
    T m_Edit;                       // the current record as the controls show it
    cListCtrl<T>* m_lpList = nullptr;

protected:
    // The record list's binding: a page may bind the list to a table of its
    // own in its constructor (the list copies it when the window is made).
    cListItem<T>* m_lpListItem = nullptr;

    void StoreEdit() override { m_lpList->StoreEdit(); }
    int32_t SetShownCount(int32_t n) override { return m_lpList->SetCount(n); }
};
