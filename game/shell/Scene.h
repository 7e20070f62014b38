// cScene: base of the game's scenes (title, world map, save slots, stage
// select, play, options). A scene is a heap object the game object creates
// when its id becomes current and deletes when another id has become
// current; it runs as a small state machine: state -1 until its first Run,
// then handler 0 (its fade-in), its own states, and its last handler (its
// fade-out), which hands over to the next scene. Handlers run on the game
// thread (or the pause thread while it owns the frames), one per frame.
#pragma once
#include <cstdint>
#include <vector>

// Scene ids.
enum eSceneId : int32_t {
    SCENE_TITLE = 0,
    SCENE_WORLD_MAP = 1,
    SCENE_SAVE = 2,
    SCENE_STAGE_SELECT = 3,
    SCENE_PLAY = 4,
    SCENE_OPTION = 5,
    kSceneCount = 6
};

class cScene {
public:
    // A state handler: one frame of a state; its result is the scene's Run result.
    typedef int (cScene::*Handler)();

    cScene() = default;
    cScene(const cScene&) = delete;
    cScene& operator=(const cScene&) = delete;

    // Slots in order: destructor, Run, Init, FadeIn, FadeOut.
    virtual ~cScene() = default;
    // One frame: player 1's input record made to exist, its menu repeat
    // applied and its buttons in m_wReleaseMask latched until released, then
    // (first frame) Init with state 0, then the current state's handler.
    // Texts thrown by Init are written to the error log and close the
    // program in order.
    virtual int Run();
    // Prepares the scene (music request, surfaces); runs in the first Run.
    virtual void Init() {}
    virtual void FadeIn() {}
    virtual void FadeOut() {}

    int32_t m_nState = -1;
    int32_t m_nSubState = 0;
    // Buttons that act once per press in this scene's menus: 1 and 2 (the
    // world map and stage select add 3 and 4).
    uint16_t m_wReleaseMask = 3;
    // Index = state; the derived class fills it in its constructor (handler
    // 0 the fade-in, the last one the fade-out).
    std::vector<Handler> m_Handlers;

protected:
    template <class T>
    void AddHandler(int (T::*handler)())
    {
        m_Handlers.push_back(static_cast<Handler>(handler));
    }
    // Calls the current state's handler; 0 when the state names none.
    int CallHandler();
    // Leaving: the next scene id stored in the game object, the state moved
    // to the fade-out (the last handler).
    void Leave(int32_t nNextScene);
    // One frame of the fade to black; true on the frame it completes, after
    // the hand-over: the back buffer filled with palette colour 16, the menu
    // cursor reset, the previous scene id set to nOwnId and the current id to
    // the next one.
    bool StepFadeOut(int32_t nOwnId);
    // One frame of the fade back from black; true on the frame it completes.
    bool StepFadeIn();
};
