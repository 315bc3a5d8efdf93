// Team invitations: a studio invites a photographer, who accepts by the invitation's token.
import type { RouteFamily } from "../router.ts";

export const teamRoutes: RouteFamily = (router) => {
  router.add({
    method: "POST",
    pattern: "/team-members/invites/accept",
    handler: ({ state, body, user }) => {
      const token = (body as Record<string, unknown> | undefined)?.token;
      if (typeof token !== "string" || token === "") {
        return [400, { error: "Invitation token required" }];
      }
      const invite = state.collection("invites").find((i) => i.token === token);
      if (!invite) return [404, { error: "Invitation not found" }];
      if (invite.status === "accepted") return [409, { error: "Invitation already accepted" }];
      invite.status = "accepted";
      invite.acceptedBy = user._id;
      invite.acceptedAt = new Date(state.clock.now()).toISOString();
      return [200, { ok: true, studioName: invite.studioName, role: invite.role }];
    },
  });
};
