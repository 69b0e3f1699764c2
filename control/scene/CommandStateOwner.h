#pragma once
// What the view knows of the mouse commands' own state: an object the layer
// above makes and registers on the view (CSceneView::SetCommandState), kept
// alive as long as the view and destroyed with it. The view never reads it.
class CommandStateOwner {
public:
    virtual ~CommandStateOwner() = default;

protected:
    CommandStateOwner() = default;
};
