"""The menu's ad triggers, placed by build.py when this file exists.

    banner()                 an entity that shows an adaptive banner at the bottom while the
                             menu is up (and hides it as the menu goes)
    make_room(entity, id, squeeze=False)
                             lets an entity near the bottom slide clear of that banner (with
                             squeeze, a panel too tall to move shrinks up from its bottom instead)
    splash(delay)            an entity that asks for the splash interstitial `delay` seconds
                             after the start-up scene opens (once per run, as that scene is)
    rewarded_video(paid)     the trigger of a watch button: a rewarded video whose finished
                             view runs the listeners `paid`
    free_cash_video(paid)    the trigger of the video offer's Watch button: a rewarded video
                             whose finished view raises the store's reward flag (IAPManager
                             pays its cash and shows its reward message) and then runs the
                             listeners `paid`

A watch button carrying free_cash_video() hides itself when no video is ready as it is shown
(with --no-ads, always), so the offer only stands while it can be kept.
"""
STORE = "store"  # the store page root's id, where IAPManager sits


def _handler(ad_type, moment, **fields):
    return dict({"type": "AdHandler", "AdType": ad_type, "ActionType": moment}, **fields)


def banner():
    return {"name": "Menu Ads", "components": [
        _handler("Banner", "Enabled", BannerAction="Show", BannerType="Adaptive", BannerPosition="Bottom"),
        _handler("Banner", "Disabled", BannerAction="Hide")]}


def splash(delay):
    return {"name": "Splash Ad", "components": [_handler("InterstitialSplash", "Enabled", ActionDelay=delay)]}


def make_room(entity, entity_id, squeeze=False):
    # The controls jump clear rather than slide: a banner that arrives late must not leave a
    # button moving under the player's finger.
    entity["id"] = entity_id
    entity["components"] += [{"type": "BannerPanelAnimator", "slideSeconds": 0, "squeeze": squeeze},
                             {"type": "AffectedByBanner", "myAnimator": {"ref": entity_id}}]
    return entity


def rewarded_video(paid):
    return _handler("Rewarded", "Click", RewardEventCallbackFunctions=list(paid))


def free_cash_video(paid=()):
    return rewarded_video([{"target": {"ref": STORE}, "component": "IAPManager", "operation": "RewardedAdFinished"}]
                          + list(paid))
