/*
 * Checks where a renderer's values come from: a material shared by several renderers, a private
 * copy of it, or a property block laid over it. The fixture gives two renderers the same material,
 * so a test can change one side and see whether the other follows. The rendered...() getters
 * return the value after all overrides, while the getters on the material show what is stored
 * there. The remaining tests cover the material's own stores: properties by name or id, texture
 * placement and keywords.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderMaterial : public testkit::EngineTest {
protected:
    // The render system goes in first because Material::create() looks names up among the shaders
    // it holds.
    RenderMaterial() {
        engine.addModule(std::make_unique<RenderSystem>(engine));
        shared = Material::create("Standard");
        shared->setName("Car");
        first = &object("First").addComponent<MeshRenderer>();
        second = &object("Second").addComponent<MeshRenderer>();
        first->setSharedMaterial(shared);
        second->setSharedMaterial(shared);
    }

    std::shared_ptr<Material> shared;
    // Plain borrowed pointers: the components belong to their objects, so these are valid only
    // while the objects exist.
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

}  // namespace

TEST_F(RenderMaterial, MaterialsComeFromShaderNamesAndReadTheShaderDefaults) {
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->shader()->name(), "Standard");
    EXPECT_TRUE(shared->isSupported());
    EXPECT_EQ(shared->color(), Color::white()) << "the shader's default colour";
    // An unset float reads as 0, the same as one stored as 0. hasProperty() tells the two apart,
    // and reading does not create the property.
    EXPECT_EQ(shared->getFloat("_Glossiness"), 0.0f);
    EXPECT_FALSE(shared->hasProperty("_Glossiness"));
    EXPECT_TRUE(shared->hasProperty("_Color"));

    // An unknown shader name yields a null pointer and a logged error, not a fallback material, so
    // callers have to check the result.
    EXPECT_EQ(Material::create("PostEffect/Missing"), nullptr);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "no shader named \"PostEffect/Missing\""));

    // The false registers the shader as unsupported. Creation still succeeds, and only
    // isSupported() reports it.
    render().shaders().add("PostEffect/Drawing_Crosshatch", false);
    auto effect = Material::create("PostEffect/Drawing_Crosshatch");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isSupported());
    // A material without a shader can exist and simply counts as unsupported.
    EXPECT_FALSE(Material(nullptr).isSupported());
}

TEST_F(RenderMaterial, EditsOfASharedMaterialShowOnEveryRendererUsingIt) {
    shared->setColor(Color::red());
    shared->setFloat("_Progress", 0.25f);
    // Nothing is assigned to the renderers again after the edit, so they must read the material at
    // the time of the call.
    EXPECT_EQ(first->renderedColor("_Color"), Color::red());
    EXPECT_EQ(second->renderedColor("_Color"), Color::red());
    EXPECT_EQ(second->renderedFloat("_Progress"), 0.25f);
}

TEST_F(RenderMaterial, AnInstanceMaterialIsACopyMadeOnceAndKeptToItsRenderer) {
    shared->setColor(Color::red());
    // This getter changes the renderer: the first call clones the shared material and puts the
    // clone in its place. Code that only wants to look has to use sharedMaterial().
    std::shared_ptr<Material> own = first->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name(), "Car (Instance)");
    EXPECT_EQ(own->color(), Color::red()) << "the copy starts with the shared values";
    EXPECT_EQ(first->material(), own) << "a second call returns the same copy";
    EXPECT_EQ(first->sharedMaterial(), own) << "the instance is what the renderer now holds";

    own->setColor(Color::blue());
    EXPECT_EQ(first->renderedColor("_Color"), Color::blue());
    EXPECT_EQ(second->renderedColor("_Color"), Color::red());
    EXPECT_EQ(shared->color(), Color::red());

    // Assigning a shared material again ends the instance.
    first->setSharedMaterial(shared);
    EXPECT_EQ(first->sharedMaterial(), shared);
    // The earlier copy is not reused: once a shared material is assigned, the next call clones
    // again.
    EXPECT_NE(first->material(), shared);
}

TEST_F(RenderMaterial, ACopiedRendererSharesTheOriginalsInstanceUntilItMakesItsOwn) {
    // The original has to hold its own instance before it is cloned, otherwise the copy would
    // merely receive the shared material.
    std::shared_ptr<Material> own = first->material();
    GameObject& copy = world().instantiate(first->gameObject());
    auto* copied = copy.get<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sharedMaterial(), own);
    // The instance belongs to `first`, so the copied renderer clones it instead of taking it over.
    // Without that, the green below would show on the original too.
    std::shared_ptr<Material> copyOwn = copied->material();
    EXPECT_NE(copyOwn, own);
    copyOwn->setColor(Color::green());
    EXPECT_EQ(first->renderedColor("_Color"), Color::white());
}

TEST_F(RenderMaterial, MaterialsForEverySlotAreCopiedOnlyWhereNeeded) {
    auto extra = Material::create("Unlit/Color");
    // Three slots, the last left empty. An empty slot has nothing to clone and stays null, and the
    // slots keep their positions.
    first->setSharedMaterials({shared, extra, nullptr});
    auto all = first->materials();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0], shared);
    EXPECT_NE(all[1], extra);
    EXPECT_EQ(all[2], nullptr);
    // Compares pointers, not contents, so a second round of cloning would fail here.
    EXPECT_EQ(first->materials(), all) << "the copies are kept";
}

TEST_F(RenderMaterial, APropertyBlockOverridesTheMaterialForOneRendererOnly) {
    shared->setColor("_ColorTint", Color::white());
    MaterialPropertyBlock block;
    // A renderer without a block hands out an empty one, so reading, changing and writing back
    // works the first time as well.
    first->getPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.setColor("_ColorTint", Color::yellow());
    // Written by id here and read by name below; both lead to the same entry.
    block.setFloat(Shader::propertyToId("_Progress"), 0.75f);
    first->setPropertyBlock(block);
    block.setColor("_ColorTint", Color::black());  // the renderer kept its own copy

    EXPECT_EQ(first->renderedColor("_ColorTint"), Color::yellow());
    EXPECT_EQ(first->renderedFloat("_Progress"), 0.75f);
    EXPECT_EQ(second->renderedColor("_ColorTint"), Color::white());
    EXPECT_EQ(shared->getColor("_ColorTint"), Color::white()) << "the material itself is untouched";
    // Properties the block does not hold still come from the material.
    shared->setFloat("_Rotation", 30.0f);
    // The block was set before this edit and still does not hide it, so the fallback is resolved
    // per property and at read time.
    EXPECT_EQ(first->renderedFloat("_Rotation"), 30.0f);

    MaterialPropertyBlock read;
    first->getPropertyBlock(read);
    EXPECT_EQ(read.getColor("_ColorTint"), Color::yellow());
    // Setting an empty block is how an override is removed. Afterwards the renderer reads the
    // material's white again.
    first->setPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(first->hasPropertyBlock());
    EXPECT_EQ(first->renderedColor("_ColorTint"), Color::white());
}

TEST_F(RenderMaterial, PropertiesByNameAndByIdAreTheSame) {
    // An id is handed out the first time a name is asked for and then stays the same for that
    // name, so it can be kept and reused.
    const int id = Shader::propertyToId("_MixFactor");
    EXPECT_NE(id, 0);
    EXPECT_EQ(Shader::propertyToId("_MixFactor"), id);
    EXPECT_NE(Shader::propertyToId("_Other"), id);
    EXPECT_EQ(Shader::propertyName(id), "_MixFactor");
    shared->setFloat(id, 0.5f);
    EXPECT_EQ(shared->getFloat("_MixFactor"), 0.5f);
    // Colours and vectors are one store.
    shared->setColor("_SpecColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Red, green, blue and alpha land in x, y, z and w, unchanged.
    EXPECT_EQ(shared->getVector("_SpecColor"), Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    shared->setInt("_Mode", 3);
    EXPECT_EQ(shared->getInt("_Mode"), 3);
}

TEST_F(RenderMaterial, TexturePlacementDefaultsAndEditsKeepTheOtherHalf) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    shared->setMainTexture(texture);
    EXPECT_EQ(shared->mainTexture(), texture);
    EXPECT_EQ(shared->getTexture("_BumpMap"), nullptr);
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(shared->mainTextureScale(), Vec2(1.0f, 1.0f));
    // Offset and scale are set one after the other, and each must leave the other alone: the scale
    // is still (1, 1) after this, and the offset survives the scale set next.
    shared->setTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(shared->getTextureScale("_MainTex"), Vec2(1.0f, 1.0f));
    shared->setTextureScale("_MainTex", {2.0f, 3.0f});
    EXPECT_EQ(shared->getTextureOffset("_MainTex"), Vec2(0.25f, 0.5f));
    // Both halves share one vector with the scale in x and y and the offset in z and w, hence (2,
    // 3, 0.25, 0.5).
    EXPECT_EQ(shared->getVector("_MainTex_ST"), Vec4(2.0f, 3.0f, 0.25f, 0.5f));
    // A track's offset scrolled through a property block.
    MaterialPropertyBlock block;
    // A block holds the vector as a whole, so the scale has to be given along with the offset. The
    // 0.75 is the x offset and therefore sits in z.
    block.setVector("_MainTex_ST", {1.0f, 1.0f, 0.75f, 0.0f});
    first->setPropertyBlock(block);
    EXPECT_EQ(first->renderedVector("_MainTex_ST").z, 0.75f);
}

TEST_F(RenderMaterial, KeywordsAreASortedSet) {
    shared->enableKeyword("PIXELSNAP_ON");
    shared->enableKeyword("_EMISSION");
    // Enabling a keyword twice keeps a single entry. In the sorted list 'P' comes before '_' by
    // character code.
    shared->enableKeyword("PIXELSNAP_ON");
    EXPECT_EQ(shared->shaderKeywords(), (std::vector<std::string>{"PIXELSNAP_ON", "_EMISSION"}));
    EXPECT_TRUE(shared->isKeywordEnabled("_EMISSION"));
    shared->disableKeyword("_EMISSION");
    // Disabling a keyword that was never enabled is allowed and changes nothing.
    shared->disableKeyword("NEVER_SET");
    EXPECT_FALSE(shared->isKeywordEnabled("_EMISSION"));
    // Copying takes the keywords along but gives the copy an id of its own, so ids tell materials
    // apart even when their contents match.
    Material copy(*shared);
    EXPECT_TRUE(copy.isKeywordEnabled("PIXELSNAP_ON"));
    EXPECT_NE(copy.instanceId(), shared->instanceId());
}
