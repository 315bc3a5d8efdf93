import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { TeamMember } from "../../lib";
import { AssignTeamMemberDialog } from "./assign_team_member_dialog";
import { EditCollaboratorAccessDialog } from "./edit_collaborator_access_dialog";
import { InviteTeamMemberDialog } from "./invite_team_member_dialog";

const member: TeamMember = {
  id: "tm-1",
  invite_email: "sam@studio.com",
  display_name: "Sam",
  status: "active",
  default_permissions: { can_view_gallery: true },
};

describe("invite dialog", () => {
  it("refuses a malformed address, then sends the trimmed one and empties the form", async () => {
    const onInvite = vi.fn().mockResolvedValue(undefined);
    const onClose = vi.fn();
    render(<InviteTeamMemberDialog open onClose={onClose} onInvite={onInvite} />);
    const email = screen.getByLabelText(/Email/);
    fireEvent.change(email, { target: { value: "sam@studio" } });
    fireEvent.click(screen.getByRole("button", { name: "Send invite" }));
    expect(await screen.findByText("Enter a valid email address")).toBeInTheDocument();
    expect(onInvite).not.toHaveBeenCalled();

    fireEvent.change(email, { target: { value: "  sam@studio.com " } });
    expect(screen.queryByText("Enter a valid email address")).not.toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Send invite" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onInvite.mock.calls[0][0]).toMatchObject({
      email: "sam@studio.com",
      all_bookings_access: false,
    });
    expect((email as HTMLInputElement).value).toBe("");
  });

  it("keeps what was typed when sending fails, and shows why", async () => {
    const onInvite = vi.fn().mockRejectedValue(new Error("Seat limit reached"));
    render(<InviteTeamMemberDialog open onClose={vi.fn()} onInvite={onInvite} />);
    fireEvent.change(screen.getByLabelText(/Email/), { target: { value: "sam@studio.com" } });
    fireEvent.click(screen.getByRole("button", { name: "Send invite" }));
    expect(await screen.findByText("Seat limit reached")).toBeInTheDocument();
    expect((screen.getByLabelText(/Email/) as HTMLInputElement).value).toBe("sam@studio.com");
  });
});

describe("assign dialog", () => {
  it("sends no gallery list for a booking without galleries, with the member's own defaults", async () => {
    const onAssign = vi.fn().mockResolvedValue(undefined);
    render(
      <AssignTeamMemberDialog
        open
        availableMembers={[member]}
        events={[]}
        onClose={vi.fn()}
        onInviteNew={vi.fn()}
        onAssign={onAssign}
      />,
    );
    expect(screen.queryByText("Limit to galleries")).not.toBeInTheDocument();
    expect(
      screen.queryByRole("button", { name: "Access the studio calendar" }),
    ).not.toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Assign" }));
    await waitFor(() => expect(onAssign).toHaveBeenCalled());
    expect(onAssign.mock.calls[0][0]).toEqual({
      team_member_id: "tm-1",
      permissions: { canViewGallery: true },
    });
  });

  it("asks for a gallery when limited to none, and offers an invite when nobody is left", async () => {
    const onAssign = vi.fn();
    const onInviteNew = vi.fn();
    const { rerender } = render(
      <AssignTeamMemberDialog
        open
        availableMembers={[member]}
        events={[{ _id: "g1", title: "Ceremony" }]}
        onClose={vi.fn()}
        onInviteNew={onInviteNew}
        onAssign={onAssign}
      />,
    );
    fireEvent.click(screen.getByLabelText("Limit to galleries"));
    fireEvent.click(screen.getByRole("button", { name: "Assign" }));
    expect(await screen.findByText("Select at least one gallery")).toBeInTheDocument();
    expect(onAssign).not.toHaveBeenCalled();

    rerender(
      <AssignTeamMemberDialog
        open
        availableMembers={[]}
        events={[]}
        onClose={vi.fn()}
        onInviteNew={onInviteNew}
        onAssign={onAssign}
      />,
    );
    expect(screen.getByText("Everyone on your team is already assigned")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Invite to team" }));
    expect(onInviteNew).toHaveBeenCalled();
  });
});

describe("edit access dialog", () => {
  it("clearing the gallery limit sends an empty list, which opens every gallery again", async () => {
    const onSave = vi.fn().mockResolvedValue(undefined);
    render(
      <EditCollaboratorAccessDialog
        open
        member={{
          id: "bm-1",
          team_member_id: "tm-1",
          invite_email: "sam@studio.com",
          permissions: { canViewGallery: true },
          allowed_event_ids: ["g1"],
        }}
        events={[{ _id: "g1", title: "Ceremony" }]}
        onClose={vi.fn()}
        onSave={onSave}
      />,
    );
    expect(screen.getByRole("button", { name: "Ceremony" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    fireEvent.click(screen.getByLabelText("Limit to galleries"));
    fireEvent.click(screen.getByRole("button", { name: "Save changes" }));
    await waitFor(() => expect(onSave).toHaveBeenCalled());
    expect(onSave.mock.calls[0][0].allowed_event_ids).toEqual([]);
  });
});
