// The studio's team, and invitations: a studio invites a photographer, who accepts or declines
// by the invitation's id or by the token of its link; accepting makes a studio membership.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { withoutKey } from "./settings.ts";
import {
  bodyOf,
  fail,
  findOwned,
  newId,
  nowIso,
  owned,
  remove,
  serviceUrl,
  text,
  userId,
} from "./store.ts";

const EMAIL = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

function invitesFor(ctx: RouteContext): ServiceRecord[] {
  return ctx.state.collection("invites").filter((i) => i.invitedEmail === ctx.user.email);
}

/** Accepts an invitation for the signed-in user and makes their studio membership. */
function accept(ctx: RouteContext, invite: ServiceRecord): [number, unknown] {
  if (invite.status === "accepted") return [409, { error: "Invitation already accepted" }];
  if (invite.status === "declined") return [409, { error: "Invitation was declined" }];
  invite.status = "accepted";
  invite.acceptedBy = ctx.user._id;
  invite.acceptedAt = nowIso(ctx.state);
  const teamMember = ctx.state
    .collection("teamMembers")
    .find(
      (t) =>
        t.id === invite.team_member_id ||
        (t.owner_id === invite.owner_id && t.invite_email === invite.invitedEmail),
    );
  if (teamMember) {
    Object.assign(teamMember, {
      status: "active",
      member_user_id: ctx.user._id,
      display_name: ctx.user.name ?? null,
      accepted_at: invite.acceptedAt,
      invite_url: null,
    });
  }
  const membership = {
    id: newId("membership"),
    user_id: ctx.user._id,
    team_member_id: teamMember?.id ?? null,
    owner_user_id: invite.owner_id ?? null,
    studio_name: invite.studioName,
    owner_name: invite.owner_name ?? null,
    logo_url: null,
    default_role: invite.role,
    default_permissions: teamMember?.default_permissions ?? {},
    all_bookings_access: teamMember?.all_bookings_access === true,
    can_use_timesheet: true,
    can_manage_calendar: false,
    can_create_expenses: true,
  };
  ctx.state.collection("memberships").push(membership);
  return [200, { ok: true, studioName: invite.studioName, role: invite.role, membership }];
}

function memberFields(member: ServiceRecord, body: Record<string, unknown>): void {
  if ("default_permissions" in body) {
    const perms = body.default_permissions;
    if (perms === null || typeof perms !== "object" || Array.isArray(perms)) {
      fail(400, "default_permissions must be an object of flags");
    }
    member.default_permissions = perms;
  }
  if ("all_bookings_access" in body) member.all_bookings_access = body.all_bookings_access === true;
}

const invite = (ctx: RouteContext) =>
  invitesFor(ctx).find((i) => i.id === ctx.params.inviteId) ?? fail(404, "Invitation not found");

function getTeamMembers(ctx: RouteContext): RouteAnswer {
  return [200, owned(ctx, "teamMembers").map((m) => withoutKey(m))];
}

function postTeamMembers(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const email = text(body.email)?.toLowerCase();
  if (!email || !EMAIL.test(email)) fail(400, "Enter a valid e-mail address");
  if (email === String(ctx.user.email).toLowerCase()) fail(400, "You cannot invite yourself");
  if (owned(ctx, "teamMembers").some((m) => m.invite_email === email)) {
    fail(409, "This person is already on your team or invited");
  }
  const member: ServiceRecord = {
    id: newId("tm"),
    owner_id: userId(ctx),
    invite_email: email,
    display_name: null,
    avatar_url: null,
    default_role: "collaborator",
    default_permissions: {},
    all_bookings_access: false,
    status: "pending",
    member_user_id: null,
    invited_at: nowIso(ctx.state),
    accepted_at: null,
  };
  memberFields(member, body);
  // The link the invited person receives, kept on the row while the invite is pending.
  const token = newId("invite-token");
  member.invite_url = `${serviceUrl(ctx)}/site/invite/${encodeURIComponent(token)}`;
  ctx.state.collection("teamMembers").push(member);
  ctx.state.collection("invites").push({
    token,
    id: newId("invite"),
    owner_id: userId(ctx),
    owner_name: ctx.user.name ?? null,
    studioName: ctx.user.studioName ?? null,
    invitedEmail: email,
    role: "collaborator",
    status: "pending",
    team_member_id: member.id,
  });
  return [201, withoutKey(member)];
}

function getTeamMembersInvitesPending(ctx: RouteContext): RouteAnswer {
  return [
    200,
    invitesFor(ctx)
      .filter((i) => i.status === "pending")
      .map((i) => ({
        id: i.id,
        owner_name: i.owner_name,
        invite_email: i.invitedEmail,
        studio_name: i.studioName,
        role: i.role,
      })),
  ];
}

function postTeamMembersInvitesAccept(ctx: RouteContext): RouteAnswer {
  const token = bodyOf(ctx).token;
  if (typeof token !== "string" || token === "") {
    return [400, { error: "Invitation token required" }];
  }
  const invite = ctx.state.collection("invites").find((i) => i.token === token);
  if (!invite) return [404, { error: "Invitation not found" }];
  return accept(ctx, invite);
}

function postTeamMembersInviteAccept(ctx: RouteContext): RouteAnswer {
  return accept(ctx, invite(ctx));
}

function postTeamMembersInviteDecline(ctx: RouteContext): RouteAnswer {
  const found = invite(ctx);
  if (found.status !== "pending") fail(409, "This invitation is no longer open");
  found.status = "declined";
  return [204, undefined];
}

function getTeamMembersInviteState(ctx: RouteContext): RouteAnswer {
  const status = invite(ctx).status;
  return [
    200,
    {
      status: status === "accepted" ? "active" : status === "declined" ? "revoked" : "pending",
    },
  ];
}

function patchTeamMember(ctx: RouteContext): RouteAnswer {
  const member = findOwned(ctx, "teamMembers", ctx.params.teamMemberId, "Team member");
  memberFields(member, bodyOf(ctx));
  return [200, withoutKey(member)];
}

function deleteTeamMember(ctx: RouteContext): RouteAnswer {
  const member = findOwned(ctx, "teamMembers", ctx.params.teamMemberId, "Team member");
  remove(ctx.state, "teamMembers", member);
  for (const list of ["invites", "memberships"]) {
    for (const record of ctx.state.collection(list).filter((r) => r.team_member_id === member.id)) {
      if (list === "invites") record.status = "declined";
      else remove(ctx.state, list, record);
    }
  }
  return [204, undefined];
}

function postTeamMemberResend(ctx: RouteContext): RouteAnswer {
  const member = findOwned(ctx, "teamMembers", ctx.params.teamMemberId, "Team member");
  if (member.status !== "pending") fail(409, "Only a pending invitation can be sent again");
  member.invited_at = nowIso(ctx.state);
  return [200, { ok: true, invited_at: member.invited_at }];
}

export const teamRoutes: RouteFamily = (router) => {
  router.get("/team-members", getTeamMembers);
  router.post("/team-members", postTeamMembers);
  router.get("/team-members/invites/pending", getTeamMembersInvitesPending);
  router.post("/team-members/invites/accept", postTeamMembersInvitesAccept);
  router.post("/team-members/invites/:inviteId/accept", postTeamMembersInviteAccept);
  router.post("/team-members/invites/:inviteId/decline", postTeamMembersInviteDecline);
  router.get("/team-members/invites/:inviteId/state", getTeamMembersInviteState);
  router.patch("/team-members/:teamMemberId", patchTeamMember);
  router.delete("/team-members/:teamMemberId", deleteTeamMember);
  router.post("/team-members/:teamMemberId/resend", postTeamMemberResend);
};
