#pragma once
// The panel templates: for each identifier, how to build its panel from its layout. The template
// for an identifier is the last entry that names it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/GameObject.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UIPanel.hpp"
#include "ui/UI_PANEL.hpp"

namespace rt {
class Runtime;
}

struct PanelTemplate {
    UI_PANEL id = UI_PANEL::NONE;
    // Builds the panel's object tree under the layer and returns its panel component.
    std::function<UIPanel&(rt::Runtime&, rt::GameObject& layer)> create;
};

class PanelInstance {
public:
    std::vector<PanelTemplate> Instances;

    const PanelTemplate* Find(UI_PANEL id) const;

    // Adds the template of panel class P built from `layout`. Checks at once that the layout has
    // every node P needs (a ContentError otherwise), so a bad layout stops the start. `prepare`,
    // when given, hands the new panel what it needs besides its nodes (designer data read at
    // start) before it binds them.
    template <class P>
    void Add(UI_PANEL id, std::shared_ptr<const PanelLayout> layout, const std::vector<PanelLayout::Need>& needs,
             std::function<void(P&)> prepare = {}) {
        layout->Require(needs);
        Instances.push_back({id, [layout = std::move(layout), prepare = std::move(prepare)](
                                     rt::Runtime& runtime, rt::GameObject& layer) -> UIPanel& {
                                 PanelNodes nodes = layout->Build(runtime, layer);
                                 P& panel = nodes.Node(layout->RootNode().name).template addComponent<P>();
                                 if (prepare) prepare(panel);
                                 layout->Apply(panel);
                                 panel.Bind(nodes);
                                 panel.KeepLayoutNodes(nodes);
                                 return panel;
                             }});
    }
};
